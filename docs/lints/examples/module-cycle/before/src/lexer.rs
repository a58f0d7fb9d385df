use crate::parse::Error;

pub struct Token {
    pub byte: u8,
    pub at: usize,
}

pub fn lex(text: &str) -> Result<Vec<Token>, Error> {
    let mut tokens = Vec::new();
    for (at, byte) in text.bytes().enumerate() {
        if !byte.is_ascii_graphic() {
            return Err(Error { at });
        }
        tokens.push(Token { byte, at });
    }
    Ok(tokens)
}

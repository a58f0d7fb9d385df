use crate::lexer::{lex, Token};

pub struct Error {
    pub at: usize,
}

pub fn parse(text: &str) -> Result<Vec<Token>, Error> {
    let tokens = lex(text)?;
    match tokens.first() {
        Some(first) if first.byte == b')' => Err(Error { at: first.at }),
        _ => Ok(tokens),
    }
}

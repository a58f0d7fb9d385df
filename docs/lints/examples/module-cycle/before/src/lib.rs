pub mod lexer;
pub mod parse;

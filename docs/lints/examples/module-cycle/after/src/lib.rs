pub mod error;
pub mod lexer;
pub mod parse;

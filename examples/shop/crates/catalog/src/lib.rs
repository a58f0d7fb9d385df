//! Products and their prices.
pub mod price;
pub mod product;

pub use product::Product;

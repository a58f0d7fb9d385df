//! Products and their prices.
pub mod price;
pub mod product;

pub use price::Price;
pub use product::Product;

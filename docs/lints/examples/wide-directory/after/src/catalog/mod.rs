pub mod currency;
pub mod price;
pub mod product;
pub mod tax;

mod cart;
mod legacy;
mod price;
mod schema;

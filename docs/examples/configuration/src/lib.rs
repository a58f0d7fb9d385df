mod cart;
mod price;
mod schema;
pub fn total() -> u32 {
    cart::sum()
}

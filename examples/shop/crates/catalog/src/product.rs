use crate::price::Price;

#[derive(Clone, Debug)]
pub struct Product {
    pub name: String,
    pub price: Price,
}

impl Product {
    pub fn new(name: &str, cents: u64) -> Self {
        Product { name: name.to_string(), price: Price { cents } }
    }
}

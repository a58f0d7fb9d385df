use crate::product::Product;

#[derive(Clone, Copy, Debug, PartialEq)]
pub struct Price {
    pub cents: u64,
}

pub fn cheapest(products: &[Product]) -> Option<&Product> {
    products.iter().min_by_key(|p| p.price.cents)
}

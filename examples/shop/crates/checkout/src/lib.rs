use catalog::Product;

pub struct Cart {
    items: Vec<Product>,
}

impl Cart {
    pub fn new() -> Self {
        Cart { items: Vec::new() }
    }

    pub fn add(&mut self, product: Product) {
        self.items.push(product);
    }

    pub fn total_cents(&self) -> u64 {
        // Reaches into the price's field instead of asking the product.
        self.items.iter().map(|p| p.price.cents).sum()
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn totals() {
        let mut cart = Cart::new();
        cart.add(Product::new("tea", 250));
        assert_eq!(cart.total_cents(), 250);
    }
}

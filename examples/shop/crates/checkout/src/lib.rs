//! The cart: what a customer is about to buy, with its discounts and shipping.
pub mod discount;
mod locale;
pub mod receipt;
pub mod returns;
pub mod zones;

use catalog::{Price, Product};

pub use discount::Discount;

/// Sales tax in tenths of a percent.
const TAX_PERMILLE: u32 = 85;

pub struct Cart {
    pub(crate) items: Vec<Product>,
    discounts: Vec<Discount>,
    postal_code: String,
}

impl Cart {
    pub fn new(postal_code: &str) -> Self {
        Cart {
            items: Vec::new(),
            discounts: Vec::new(),
            postal_code: postal_code.to_string(),
        }
    }

    pub fn add(&mut self, product: Product) {
        self.items.push(product);
    }

    pub fn offer(&mut self, discount: Discount) {
        self.discounts.push(discount);
    }

    pub fn subtotal(&self) -> Price {
        self.items
            .iter()
            .fold(Price::zero(), |sum, p| sum.plus(p.price))
    }

    /// The best single discount on offer; discounts do not add up.
    pub fn savings(&self) -> Price {
        let offers = self.discounts.iter().map(|d| d.apply(self));
        let best: Price = offers.max().unwrap_or(Price::zero());
        best.at_most(self.subtotal())
    }

    pub fn shipping(&self) -> Price {
        let prefix = self.postal_code.get(..3).unwrap_or("");
        let zone = zones::ZONES
            .iter()
            .find(|z| z.prefix == prefix && z.service == zones::Service::Ground)
            .map_or(8, |z| z.zone);
        let per_zone = Price { cents: 350 };
        per_zone.times(u32::from(zone))
    }

    pub fn total(&self) -> Price {
        let goods = self.subtotal().minus(self.savings()).with_tax(TAX_PERMILLE);
        goods.plus(self.shipping())
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn totals() {
        let mut cart = Cart::new("97201");
        cart.add(Product::new("tea", 250));
        assert_eq!(cart.subtotal().cents, 250);
    }
}

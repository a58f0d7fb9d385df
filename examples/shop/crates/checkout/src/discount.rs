use catalog::Price;

use crate::Cart;

pub enum Discount {
    /// A share off the whole cart, in percent.
    Percent(u32),
    /// A fixed amount off once the cart reaches a threshold.
    Threshold { from: Price, off: Price },
    /// Every nth unit of a product for free.
    Multibuy { name: String, every: usize },
}

impl Discount {
    /// What this discount takes off the cart as it is now.
    pub fn apply(&self, cart: &Cart) -> Price {
        match self {
            Discount::Percent(percent) => cart.subtotal().percent(*percent),
            Discount::Threshold { from, off } => {
                if cart.subtotal() >= *from {
                    *off
                } else {
                    Price::zero()
                }
            }
            Discount::Multibuy { name, every } => {
                let products = cart.items.iter().filter(|p| &p.name == name);
                let units: Vec<Price> = products.map(|p| p.price).collect();
                let free = units.len() / every;
                units
                    .iter()
                    .take(free)
                    .fold(Price::zero(), |sum, price| sum.plus(*price))
            }
        }
    }
}

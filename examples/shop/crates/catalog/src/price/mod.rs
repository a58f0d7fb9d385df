pub mod tax;

use crate::product::Product;

/// An amount of money in cents.
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord)]
pub struct Price {
    pub cents: u64,
}

impl Price {
    pub fn zero() -> Price {
        Price { cents: 0 }
    }

    pub fn plus(self, other: Price) -> Price {
        Price {
            cents: self.cents + other.cents,
        }
    }

    pub fn minus(self, other: Price) -> Price {
        Price {
            cents: self.cents.saturating_sub(other.cents),
        }
    }

    pub fn times(self, quantity: u32) -> Price {
        Price {
            cents: self.cents * u64::from(quantity),
        }
    }

    pub fn percent(self, percent: u32) -> Price {
        Price {
            cents: self.cents * u64::from(percent) / 100,
        }
    }

    /// The price with a sales tax given in tenths of a percent, rounded half up.
    pub fn with_tax(self, permille: u32) -> Price {
        Price {
            cents: tax::added(self.cents, permille),
        }
    }

    pub fn at_most(self, limit: Price) -> Price {
        if self.cents > limit.cents {
            limit
        } else {
            self
        }
    }

    pub fn is_zero(self) -> bool {
        let cents = self.cents;
        cents == 0
    }

    pub fn dollars(self) -> String {
        format!("${}.{:02}", self.cents / 100, self.cents % 100)
    }
}

pub fn cheapest(products: &[Product]) -> Option<&Product> {
    products.iter().min_by_key(|p| p.price.cents)
}

use crate::cart::{Cart, Line};

pub fn add_gift(cart: &mut Cart) {
    cart.lines.push(Line { sku: 0, quantity: 1 });
}

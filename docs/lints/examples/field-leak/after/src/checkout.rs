use crate::cart::Cart;

pub fn add_gift(cart: &mut Cart) {
    cart.add(0, 1);
}

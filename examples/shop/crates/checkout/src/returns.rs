use crate::Cart;

/// Takes a returned product back out of the cart; false when it was not in it.
pub fn take_back(cart: &mut Cart, name: &str) -> bool {
    let before = cart.items.len();
    cart.items.retain(|p| p.name != name);
    cart.items.len() < before
}

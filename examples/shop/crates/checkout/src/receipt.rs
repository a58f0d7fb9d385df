use crate::discount::Discount;
use crate::{locale, Cart};

/// The receipt printed at the till, in the customer's language.
pub fn receipt(cart: &Cart, lang: &str) -> String {
    let words = locale::messages(lang);
    let mut out = String::new();
    for product in cart.items.iter() {
        out += &format!("{:<24}{:>10}\n", product.name, product.price.dollars());
    }
    out += &format!("{:<24}{:>10}\n", words.subtotal, cart.subtotal().dollars());
    let savings = cart.savings();
    if !savings.is_zero() {
        out += &format!("{:<24}{:>10}\n", words.discount, savings.dollars());
    }
    out += &format!("{:<24}{:>10}\n", words.shipping, cart.shipping().dollars());
    out += &format!("{:<24}{:>10}\n", words.total, cart.total().dollars());
    out
}

/// The line one discount adds under the subtotal.
pub fn discount_line(discount: &Discount, cart: &Cart) -> String {
    let off = discount.apply(cart);
    format!("{:<24}{:>10}\n", "-", off.dollars())
}

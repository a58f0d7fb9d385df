use crate::cart::Cart;

fn log(items: u32) {
    println!("{items} items");
}

pub fn prepare(cart: &mut Cart) -> usize {
    cart.limit(10);
    cart.on_change = log;
    cart.lines.len()
}

// The checkout before the cart: nothing calls it any more.
pub fn checkout(items: &[u32]) -> u32 {
    let mut total = 0;
    for item in items {
        total += crate::price::of(*item);
    }
    total
}

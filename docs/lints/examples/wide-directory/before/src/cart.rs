pub fn cart_id(n: u32) -> u32 {
    n + 1
}

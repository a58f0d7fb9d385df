pub fn price_id(n: u32) -> u32 {
    n + 1
}

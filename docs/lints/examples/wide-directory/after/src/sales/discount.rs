pub fn discount_id(n: u32) -> u32 {
    n + 1
}

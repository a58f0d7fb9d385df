pub fn customer_id(n: u32) -> u32 {
    n + 1
}

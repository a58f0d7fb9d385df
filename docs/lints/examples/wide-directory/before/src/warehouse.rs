pub fn warehouse_id(n: u32) -> u32 {
    n + 1
}

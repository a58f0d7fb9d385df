pub fn payment_id(n: u32) -> u32 {
    n + 1
}

/// `cents` with a sales tax given in tenths of a percent, rounded half up.
pub fn added(cents: u64, permille: u32) -> u64 {
    let scaled = cents * (1000 + u64::from(permille));
    (scaled + 500) / 1000
}

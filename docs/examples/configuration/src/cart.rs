pub fn sum() -> u32 {
    crate::price::of(1)
}

pub fn count() -> u32 {
    1
}

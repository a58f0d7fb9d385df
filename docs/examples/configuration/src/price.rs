pub fn of(item: u32) -> u32 {
    item * crate::cart::count()
}

pub struct Error {
    pub at: usize,
}

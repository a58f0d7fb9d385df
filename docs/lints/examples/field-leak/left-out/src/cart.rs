pub struct Cart {
    pub lines: Vec<u32>,
    pub on_change: fn(u32),
    limit: u32,
    items: u32,
    added: u32,
}

impl Cart {
    pub fn add(&mut self, sku: u32) {
        self.lines.push(sku);
        self.items += 1;
        self.added += 1;
    }

    pub fn limit(&mut self, limit: u32) -> &mut Cart {
        self.limit = limit;
        self
    }
}

pub fn empty(cart: &mut Cart) {
    cart.items = 0;
}

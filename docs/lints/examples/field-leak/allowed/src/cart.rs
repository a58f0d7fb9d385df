pub struct Line {
    pub sku: u32,
    pub quantity: u32,
}

pub struct Cart {
    // ordwell: allow(field-leak) -- checkout edits the lines until the cart has an API for gifts
    pub lines: Vec<Line>,
    items: u32, // ordwell: allow(field-leak)
}

impl Cart {
    pub fn new() -> Cart {
        Cart { lines: Vec::new(), items: 0 }
    }

    pub fn add(&mut self, sku: u32, quantity: u32) {
        self.lines.push(Line { sku, quantity });
        self.items += quantity;
    }

    pub fn items(&self) -> u32 {
        self.items
    }
}

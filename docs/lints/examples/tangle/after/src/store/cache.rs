pub struct Cache {
    slots: Vec<Option<String>>,
}

impl Cache {
    pub fn with_len(len: usize) -> Cache {
        let mut slots = Vec::new();
        slots.resize(len, None);
        Cache { slots }
    }

    pub fn find(&self, at: usize) -> Option<String> {
        self.slots[at].clone()
    }

    pub fn remember(&mut self, at: usize, row: String) {
        self.slots[at] = Some(row);
    }
}

use super::Store;

pub struct Cache {
    slots: Vec<Option<String>>,
}

impl Cache {
    pub fn empty() -> Cache {
        Cache { slots: Vec::new() }
    }

    pub fn for_store(store: &Store) -> Cache {
        let mut slots = Vec::new();
        slots.resize(store.len(), None);
        Cache { slots }
    }

    pub fn find(&self, at: usize) -> Option<String> {
        self.slots[at].clone()
    }

    pub fn remember(&mut self, at: usize, row: String) {
        self.slots[at] = Some(row);
    }
}

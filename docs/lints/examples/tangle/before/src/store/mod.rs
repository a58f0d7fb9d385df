pub mod cache;

use cache::Cache;

pub struct Store {
    rows: Vec<String>,
    cache: Cache,
}

impl Store {
    pub fn new(rows: Vec<String>) -> Store {
        let mut store = Store { rows, cache: Cache::empty() };
        store.cache = Cache::for_store(&store);
        store
    }

    pub fn len(&self) -> usize {
        self.rows.len()
    }

    pub fn get(&mut self, at: usize) -> String {
        if let Some(row) = self.cache.find(at) {
            return row;
        }
        let row = self.rows[at].to_uppercase();
        self.cache.remember(at, row.clone());
        row
    }
}

mod imp;

use imp::Table;

pub struct Shell {
    table: Table,
    prompt: String,
}

impl Shell {
    pub fn new(prompt: &str) -> Shell {
        Shell { table: Table::for_shell(prompt.len()), prompt: prompt.to_string() }
    }

    pub fn prompt(&self) -> &str {
        &self.prompt
    }

    pub fn run(&mut self, line: &str) -> String {
        self.table.lookup(self, line)
    }
}

use super::Shell;

pub struct Table {
    width: usize,
}

impl Table {
    pub fn for_shell(width: usize) -> Table {
        Table { width }
    }

    pub fn lookup(&self, shell: &Shell, line: &str) -> String {
        let prompt = shell.prompt();
        format!("{prompt}{line:>width$}", width = self.width)
    }
}

use crate::ledger::Ledger;

pub struct Account {
    pub balance: i64,
}

impl Account {
    pub fn deposit(&mut self, ledger: &mut Ledger, amount: i64) {
        self.balance += amount;
        ledger.record(amount);
    }
}

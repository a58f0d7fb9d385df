use crate::account::Account;

pub struct Ledger {
    entries: Vec<i64>,
}

impl Ledger {
    pub fn record(&mut self, amount: i64) {
        self.entries.push(amount);
    }

    pub fn replay(&self, account: &mut Account) {
        for amount in &self.entries {
            account.balance += amount;
        }
    }
}

mod account;
mod ledger;

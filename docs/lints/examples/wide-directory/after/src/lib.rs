pub mod catalog;
pub mod customer;
pub mod delivery;
pub mod sales;

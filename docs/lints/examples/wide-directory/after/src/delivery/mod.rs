pub mod invoice;
pub mod shipping;
pub mod stock;
pub mod warehouse;

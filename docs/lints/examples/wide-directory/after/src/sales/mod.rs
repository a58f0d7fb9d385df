pub mod cart;
pub mod checkout;
pub mod coupon;
pub mod discount;
pub mod order;
pub mod payment;
pub mod refund;

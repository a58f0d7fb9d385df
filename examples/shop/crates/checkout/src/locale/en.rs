use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Subtotal",
    discount: "Discount",
    shipping: "Shipping",
    total: "Total",
};

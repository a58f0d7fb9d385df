use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Subtotal",
    discount: "Rabat",
    shipping: "Forsendelse",
    total: "I alt",
};

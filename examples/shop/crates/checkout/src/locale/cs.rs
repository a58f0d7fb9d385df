use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Mezisoučet",
    discount: "Sleva",
    shipping: "Doprava",
    total: "Celkem",
};

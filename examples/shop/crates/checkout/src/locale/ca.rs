use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Subtotal",
    discount: "Descompte",
    shipping: "Enviament",
    total: "Total",
};

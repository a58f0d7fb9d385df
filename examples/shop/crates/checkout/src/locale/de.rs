use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Zwischensumme",
    discount: "Rabatt",
    shipping: "Versand",
    total: "Gesamt",
};

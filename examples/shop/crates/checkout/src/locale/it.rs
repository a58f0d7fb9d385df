use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Subtotale",
    discount: "Sconto",
    shipping: "Spedizione",
    total: "Totale",
};

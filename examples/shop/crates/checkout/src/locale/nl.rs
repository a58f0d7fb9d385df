use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Subtotaal",
    discount: "Korting",
    shipping: "Verzending",
    total: "Totaal",
};

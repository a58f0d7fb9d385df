use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Välisumma",
    discount: "Alennus",
    shipping: "Toimitus",
    total: "Yhteensä",
};

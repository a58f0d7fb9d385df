use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Suma częściowa",
    discount: "Rabat",
    shipping: "Wysyłka",
    total: "Razem",
};

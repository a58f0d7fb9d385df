use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Delsumma",
    discount: "Rabatt",
    shipping: "Frakt",
    total: "Totalt",
};

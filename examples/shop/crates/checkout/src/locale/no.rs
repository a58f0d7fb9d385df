use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Delsum",
    discount: "Rabatt",
    shipping: "Frakt",
    total: "Totalt",
};

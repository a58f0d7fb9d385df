use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Subtotal",
    discount: "Desconto",
    shipping: "Envio",
    total: "Total",
};

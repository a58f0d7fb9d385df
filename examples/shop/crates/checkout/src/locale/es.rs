use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Subtotal",
    discount: "Descuento",
    shipping: "Envío",
    total: "Total",
};

use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Sous-total",
    discount: "Remise",
    shipping: "Livraison",
    total: "Total",
};

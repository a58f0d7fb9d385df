use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "Ara toplam",
    discount: "İndirim",
    shipping: "Kargo",
    total: "Toplam",
};

use super::Messages;

pub const MESSAGES: Messages = Messages {
    subtotal: "小計",
    discount: "割引",
    shipping: "送料",
    total: "合計",
};

import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "小計",
  discount: "割引",
  shipping: "送料",
  total: "合計",
};

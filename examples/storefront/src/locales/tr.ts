import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Ara toplam",
  discount: "İndirim",
  shipping: "Kargo",
  total: "Toplam",
};

import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Zwischensumme",
  discount: "Rabatt",
  shipping: "Versand",
  total: "Gesamt",
};

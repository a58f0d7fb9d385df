import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Subtotale",
  discount: "Sconto",
  shipping: "Spedizione",
  total: "Totale",
};

import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Subtotaal",
  discount: "Korting",
  shipping: "Verzending",
  total: "Totaal",
};

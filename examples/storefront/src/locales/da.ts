import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Subtotal",
  discount: "Rabat",
  shipping: "Forsendelse",
  total: "I alt",
};

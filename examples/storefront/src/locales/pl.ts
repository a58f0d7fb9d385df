import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Suma częściowa",
  discount: "Rabat",
  shipping: "Wysyłka",
  total: "Razem",
};

import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Välisumma",
  discount: "Alennus",
  shipping: "Toimitus",
  total: "Yhteensä",
};

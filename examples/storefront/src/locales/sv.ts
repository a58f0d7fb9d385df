import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Delsumma",
  discount: "Rabatt",
  shipping: "Frakt",
  total: "Totalt",
};

import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Delsum",
  discount: "Rabatt",
  shipping: "Frakt",
  total: "Totalt",
};

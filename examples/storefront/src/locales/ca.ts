import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Subtotal",
  discount: "Descompte",
  shipping: "Enviament",
  total: "Total",
};

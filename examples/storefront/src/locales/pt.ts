import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Subtotal",
  discount: "Desconto",
  shipping: "Envio",
  total: "Total",
};

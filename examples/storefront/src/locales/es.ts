import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Subtotal",
  discount: "Descuento",
  shipping: "Envío",
  total: "Total",
};

import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Sous-total",
  discount: "Remise",
  shipping: "Livraison",
  total: "Total",
};

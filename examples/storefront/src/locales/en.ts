import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Subtotal",
  discount: "Discount",
  shipping: "Shipping",
  total: "Total",
};

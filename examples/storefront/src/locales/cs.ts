import type { Messages } from "./index";

export const messages: Messages = {
  subtotal: "Mezisoučet",
  discount: "Sleva",
  shipping: "Doprava",
  total: "Celkem",
};

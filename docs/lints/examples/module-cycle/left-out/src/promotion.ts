import type { Cart } from "./cart";

export class Promotion {
  appliesTo(cart: Cart): boolean {
    return cart.total() > 0;
  }
}

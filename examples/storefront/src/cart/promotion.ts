import { Cart } from "./index";

export class Promotion {
  constructor(
    readonly code: string,
    private readonly percent: number,
    private readonly minimumCents: number,
  ) {}

  appliesTo(cart: Cart): boolean {
    return cart.subtotal() >= this.minimumCents;
  }

  savingsOn(cart: Cart): number {
    return Math.round((cart.subtotal() * this.percent) / 100);
  }
}

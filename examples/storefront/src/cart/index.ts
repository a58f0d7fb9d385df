import type { Product } from "../catalog";
import { Promotion } from "./promotion";

export interface CartLine {
  product: Product;
  quantity: number;
}

export class Cart {
  lines: CartLine[] = [];
  private promotion: Promotion | null = null;

  add(product: Product, quantity = 1): void {
    const line = this.lines.find((l) => l.product.sku === product.sku);
    if (line) {
      line.quantity += quantity;
    } else {
      this.lines.push({ product, quantity });
    }
  }

  /** Applies a promotion code; false when the cart does not qualify for it. */
  redeem(promotion: Promotion): boolean {
    if (!promotion.appliesTo(this)) {
      return false;
    }
    this.promotion = promotion;
    return true;
  }

  subtotal(): number {
    return this.lines.reduce((sum, l) => sum + l.product.cents * l.quantity, 0);
  }

  weightGrams(): number {
    return this.lines.reduce((sum, l) => sum + l.product.weightGrams * l.quantity, 0);
  }

  savings(): number {
    const promotion = this.promotion;
    return promotion === null ? 0 : promotion.savingsOn(this);
  }

  total(): number {
    return this.subtotal() - this.savings();
  }
}

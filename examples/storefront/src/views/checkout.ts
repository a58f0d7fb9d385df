import type { Cart } from "../cart";
import { Promotion } from "../cart/promotion";
import { formatAddress, formatDeliveryWindow, formatPercent, formatPrice, type Address } from "../format";
import { messagesFor } from "../locales";
import { quoteShipping } from "../shipping";

export function renderCheckout(cart: Cart, to: Address, language: string, today: Date): string {
  const words = messagesFor(language);
  const quote = quoteShipping(to.postalCode, "ground", cart.weightGrams());
  return [
    `<address>${formatAddress(to)}</address>`,
    `<p>${words.shipping}: ${formatPrice(quote.cents)}, ${formatDeliveryWindow(today, quote.days)}</p>`,
    `<p>${words.total}: ${formatPrice(cart.total() + quote.cents)}</p>`,
  ].join("\n");
}

export function renderPromotion(promotion: Promotion, percent: number): string {
  return `<p class="promo">${promotion.code}: ${formatPercent(percent)} off</p>`;
}

/** The checkout page offers the gift wrap as a line of its own. */
export function addGiftWrap(cart: Cart): void {
  const wrap = { sku: "wrap01", name: "Gift wrap", cents: 450, weightGrams: 80 };
  cart.lines.push({ product: wrap, quantity: 1 });
}

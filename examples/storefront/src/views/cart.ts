import type { Cart } from "../cart";
import { formatPrice, formatQuantity, formatSavings, formatSku, formatWeight } from "../format";
import { messagesFor } from "../locales";

export function renderCart(cart: Cart, language: string): string {
  const words = messagesFor(language);
  const rows = cart.lines.map((line) => {
    const cents = line.product.cents * line.quantity;
    return (
      `<tr><td>${formatSku(line.product.sku)}</td><td>${line.product.name}</td>` +
      `<td>${formatQuantity(line.quantity)}</td><td>${formatPrice(cents)}</td></tr>`
    );
  });
  return [
    `<table>${rows.join("")}</table>`,
    `<p>${words.subtotal}: ${formatPrice(cart.subtotal())} (${formatWeight(cart.weightGrams())})</p>`,
    `<p>${words.discount}: ${formatSavings(cart.savings())}</p>`,
  ].join("\n");
}

/** The remove button of a row. */
export function removeLine(cart: Cart, sku: string): void {
  const at = cart.lines.findIndex((line) => line.product.sku === sku);
  if (at >= 0) {
    cart.lines.splice(at, 1);
  }
}

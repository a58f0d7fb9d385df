export interface Address {
  name: string;
  street: string;
  city: string;
  postalCode: string;
}

export function formatQuantity(quantity: number): string {
  return quantity === 1 ? "1 item" : `${quantity} items`;
}

export function formatSku(sku: string): string {
  return sku.toUpperCase().replace(/(.{3})(?=.)/g, "$1-");
}

export function formatWeight(grams: number): string {
  return grams < 1000 ? `${grams} g` : `${(grams / 1000).toFixed(1)} kg`;
}

export function formatAddress(address: Address): string {
  return [address.name, address.street, `${address.postalCode} ${address.city}`].map(escapeHtml).join("<br>");
}

function escapeHtml(text: string): string {
  return text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
}

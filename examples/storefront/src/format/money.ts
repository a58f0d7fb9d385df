const currency = new Intl.NumberFormat("en-US", { style: "currency", currency: "USD" });

export function formatPrice(cents: number): string {
  return currency.format(cents / 100);
}

export function formatSavings(cents: number): string {
  return cents === 0 ? "" : `−${formatPrice(cents)}`;
}

export function formatPercent(percent: number): string {
  return `${Math.round(percent)}%`;
}

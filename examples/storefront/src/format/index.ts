// Everything the views show goes through one of these.
export { formatPrice, formatSavings, formatPercent } from "./money";
export { formatDate, formatDeliveryWindow } from "./dates";
export { formatQuantity, formatSku, formatWeight, formatAddress } from "./text";
export type { Address } from "./text";

import { formatDate } from "../format";

export interface PlacedOrder {
  number: string;
  placedAt: Date;
}

export function renderOrder(order: PlacedOrder): string {
  return `<h1>Order ${order.number}</h1><p>Placed ${formatDate(order.placedAt)}</p>`;
}

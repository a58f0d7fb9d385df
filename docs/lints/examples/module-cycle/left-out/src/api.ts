import { Order } from "./schema";

export function send(order: Order): string {
  return order.id;
}

import { Promotion } from "./promotion";

export class Cart {
  promotions: Promotion[] = [];
  total(): number {
    return this.promotions.length;
  }
}

import { getJson } from "./api";

export interface Product {
  sku: string;
  name: string;
  cents: number;
  weightGrams: number;
}

export async function loadProducts(): Promise<Product[]> {
  return getJson<Product[]>("/products");
}

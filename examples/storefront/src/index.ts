import { Cart } from "./cart";
import { loadProducts } from "./catalog";
import { signIn } from "./session";
import { renderCart } from "./views/cart";

export async function start(root: HTMLElement, email: string, password: string): Promise<void> {
  await signIn(email, password);
  const cart = new Cart();
  for (const product of await loadProducts()) {
    cart.add(product);
  }
  root.innerHTML = renderCart(cart, navigator.language);
}

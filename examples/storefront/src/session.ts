import { postJson } from "./api";

let token: string | null = null;

export function currentToken(): string | null {
  return token;
}

export async function signIn(email: string, password: string): Promise<void> {
  const reply: { token: string } = await postJson("/sessions", { email, password });
  token = reply.token;
}

export function signOut(): void {
  token = null;
}

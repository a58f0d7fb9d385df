import { currentToken, signOut } from "./session";

const BASE = "/api/v1";

export async function getJson<T>(path: string): Promise<T> {
  const response = await fetch(BASE + path, { headers: authHeaders() });
  return readBody<T>(response);
}

export async function postJson<T>(path: string, body: unknown): Promise<T> {
  const response = await fetch(BASE + path, {
    method: "POST",
    headers: { ...authHeaders(), "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
  return readBody<T>(response);
}

function authHeaders(): Record<string, string> {
  const token = currentToken();
  return token === null ? {} : { Authorization: `Bearer ${token}` };
}

async function readBody<T>(response: Response): Promise<T> {
  if (response.status === 401) {
    // The session ran out on the server: forget it here too.
    signOut();
    throw new Error("signed out");
  }
  if (!response.ok) {
    throw new Error(`${response.status} ${response.statusText}`);
  }
  return (await response.json()) as T;
}

export function greet(lang: string): string {
  return lang === "de" ? "Hallo" : "Hello";
}

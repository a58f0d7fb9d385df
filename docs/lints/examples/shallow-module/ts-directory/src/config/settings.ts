import { split } from "./lines";

export class Config {
  constructor(private pairs: [string, string][]) {}

  private value(key: string): string | undefined {
    return this.pairs.find(([k]) => k === key)?.[1];
  }

  host(): string {
    const value = this.value("host");
    return value ?? "localhost";
  }

  port(): number {
    const value = this.value("port");
    return value ? Number(value) : 8080;
  }

  workers(): number {
    const value = this.value("workers");
    return value ? Number(value) : 4;
  }

  timeout(): number {
    const value = this.value("timeout");
    return value ? Number(value) : 30;
  }

  logLevel(): string {
    const value = this.value("log_level");
    return value ?? "info";
  }

  logFile(): string {
    const value = this.value("log_file");
    return value ?? "serve.log";
  }

  cert(): string {
    const value = this.value("cert");
    return value ?? "cert.pem";
  }

  key(): string {
    const value = this.value("key");
    return value ?? "key.pem";
  }
}

export function load(text: string): Config {
  return new Config(split(text));
}

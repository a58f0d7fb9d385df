import { Config } from "./config/settings";

export function describe(config: Config): string {
  return [
    `${config.host()}:${config.port()} x${config.workers()} (${config.timeout()}s)`,
    `log ${config.logLevel()} to ${config.logFile()}, tls ${config.cert()} ${config.key()}`,
  ].join(" ");
}

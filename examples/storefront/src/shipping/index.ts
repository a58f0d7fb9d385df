import { ZONES, type Service } from "./zones";

export interface Quote {
  service: Service;
  cents: number;
  days: number;
}

const CENTS_PER_ZONE: Record<Service, number> = { ground: 350, express: 900 };

/** What sending a parcel to a postal code costs, and how long it takes. */
export function quoteShipping(postalCode: string, service: Service, grams: number): Quote {
  const prefix = postalCode.slice(0, 3);
  const row = ZONES.find((z) => z.prefix === prefix && z.service === service);
  const zone = row?.zone ?? 8;
  const pounds = Math.max(1, Math.ceil(grams / 454));
  return { service, cents: CENTS_PER_ZONE[service] * zone + 40 * pounds, days: row?.days ?? 7 };
}

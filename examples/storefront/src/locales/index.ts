import { messages as ca } from "./ca";
import { messages as cs } from "./cs";
import { messages as da } from "./da";
import { messages as de } from "./de";
import { messages as en } from "./en";
import { messages as es } from "./es";
import { messages as fi } from "./fi";
import { messages as fr } from "./fr";
import { messages as it } from "./it";
import { messages as ja } from "./ja";
import { messages as nl } from "./nl";
import { messages as no } from "./no";
import { messages as pl } from "./pl";
import { messages as pt } from "./pt";
import { messages as sv } from "./sv";
import { messages as tr } from "./tr";

export interface Messages {
  subtotal: string;
  discount: string;
  shipping: string;
  total: string;
}

const byLanguage: Record<string, Messages> = {
  ca, cs, da, de, en, es, fi, fr, it, ja, nl, no, pl, pt, sv, tr,
};

/** The words for a language tag such as "de-AT"; English for a language without its own. */
export function messagesFor(language: string): Messages {
  return byLanguage[language.slice(0, 2).toLowerCase()] ?? en;
}

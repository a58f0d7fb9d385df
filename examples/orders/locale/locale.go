// Package locale holds the words of the customer e-mails, per language.
package locale

import "strings"

type Messages struct {
	Subtotal string
	Discount string
	Shipping string
	Total    string
}

var byLanguage = map[string]Messages{
	"ca": ca, "cs": cs, "da": da, "de": de, "en": en, "es": es, "fi": fi, "fr": fr,
	"it": it, "ja": ja, "nl": nl, "no": no, "pl": pl, "pt": pt, "sv": sv, "tr": tr,
}

// For gives the words for a language tag such as "de-AT"; English for a
// language without its own.
func For(tag string) Messages {
	if m, ok := byLanguage[strings.ToLower(strings.SplitN(tag, "-", 2)[0])]; ok {
		return m
	}
	return en
}

package locale

var nl = Messages{
	Subtotal: "Subtotaal",
	Discount: "Korting",
	Shipping: "Verzending",
	Total:    "Totaal",
}

package locale

var it = Messages{
	Subtotal: "Subtotale",
	Discount: "Sconto",
	Shipping: "Spedizione",
	Total:    "Totale",
}

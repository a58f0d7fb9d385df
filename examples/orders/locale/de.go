package locale

var de = Messages{
	Subtotal: "Zwischensumme",
	Discount: "Rabatt",
	Shipping: "Versand",
	Total:    "Gesamt",
}

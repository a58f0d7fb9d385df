package locale

var fi = Messages{
	Subtotal: "Välisumma",
	Discount: "Alennus",
	Shipping: "Toimitus",
	Total:    "Yhteensä",
}

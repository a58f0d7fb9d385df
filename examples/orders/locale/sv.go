package locale

var sv = Messages{
	Subtotal: "Delsumma",
	Discount: "Rabatt",
	Shipping: "Frakt",
	Total:    "Totalt",
}

package locale

var no = Messages{
	Subtotal: "Delsum",
	Discount: "Rabatt",
	Shipping: "Frakt",
	Total:    "Totalt",
}

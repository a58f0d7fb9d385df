package locale

var da = Messages{
	Subtotal: "Subtotal",
	Discount: "Rabat",
	Shipping: "Forsendelse",
	Total:    "I alt",
}

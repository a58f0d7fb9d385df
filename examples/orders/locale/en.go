package locale

var en = Messages{
	Subtotal: "Subtotal",
	Discount: "Discount",
	Shipping: "Shipping",
	Total:    "Total",
}

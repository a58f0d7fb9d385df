package locale

var ca = Messages{
	Subtotal: "Subtotal",
	Discount: "Descompte",
	Shipping: "Enviament",
	Total:    "Total",
}

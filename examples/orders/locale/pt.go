package locale

var pt = Messages{
	Subtotal: "Subtotal",
	Discount: "Desconto",
	Shipping: "Envio",
	Total:    "Total",
}

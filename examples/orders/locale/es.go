package locale

var es = Messages{
	Subtotal: "Subtotal",
	Discount: "Descuento",
	Shipping: "Envío",
	Total:    "Total",
}

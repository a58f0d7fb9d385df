package locale

var fr = Messages{
	Subtotal: "Sous-total",
	Discount: "Remise",
	Shipping: "Livraison",
	Total:    "Total",
}

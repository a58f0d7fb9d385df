package locale

var cs = Messages{
	Subtotal: "Mezisoučet",
	Discount: "Sleva",
	Shipping: "Doprava",
	Total:    "Celkem",
}

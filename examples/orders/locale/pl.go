package locale

var pl = Messages{
	Subtotal: "Suma częściowa",
	Discount: "Rabat",
	Shipping: "Wysyłka",
	Total:    "Razem",
}

package locale

var tr = Messages{
	Subtotal: "Ara toplam",
	Discount: "İndirim",
	Shipping: "Kargo",
	Total:    "Toplam",
}

package locale

var ja = Messages{
	Subtotal: "小計",
	Discount: "割引",
	Shipping: "送料",
	Total:    "合計",
}

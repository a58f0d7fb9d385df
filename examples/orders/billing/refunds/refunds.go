// Package refunds works out what goes back to a customer who returns goods.
package refunds

import (
	"example.com/orders/billing"
	"example.com/orders/order"
)

// ForReturn is the refund for the returned units of an order: their share
// of what was paid, shipping excluded.
func ForReturn(o *order.Order, inv *billing.Invoice, returned map[string]int) int64 {
	var cents int64
	for _, line := range o.Lines {
		n := returned[line.SKU]
		if n > line.Quantity {
			n = line.Quantity
		}
		cents += int64(n) * line.UnitCents
	}
	if cents > inv.Subtotal() {
		cents = inv.Subtotal()
	}
	return cents + cents*billing.TaxPermille/1000
}

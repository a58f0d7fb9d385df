// Package order follows a customer's order from checkout to the doorstep.
package order

import (
	"example.com/orders/billing"
	"example.com/orders/inventory"
)

type Line struct {
	SKU         string
	Description string
	Quantity    int
	UnitCents   int64
}

type Order struct {
	Number     string
	Lines      []Line
	PostalCode string
	paid       int64
	cancelled  bool
	returned   bool
	reship     bool
	tracking   string
	stock      *inventory.Stock
	next       step
}

func New(number string, lines []Line, postalCode string, stock *inventory.Stock) *Order {
	return &Order{Number: number, Lines: lines, PostalCode: postalCode, stock: stock, next: received}
}

// Advance runs the workflow until it waits for something outside; false
// once the order is finished.
func (o *Order) Advance() bool {
	for o.next != nil {
		then := o.next(o)
		if sameStep(then, o.next) {
			return true
		}
		o.next = then
	}
	return false
}

// Invoice bills the order's lines and its shipping.
func (o *Order) Invoice(shippingCents int64) *billing.Invoice {
	inv := billing.NewInvoice(o.Number)
	for _, l := range o.Lines {
		inv.AddLine(l.Description, l.Quantity, l.UnitCents)
	}
	inv.AddShipping(shippingCents)
	return inv
}

func (o *Order) Pay(cents int64) {
	o.paid += cents
	o.Advance()
}

func (o *Order) Cancel() {
	o.cancelled = true
	o.Advance()
}

func (o *Order) Label(tracking string) {
	o.tracking = tracking
	o.Advance()
}

// Return takes the parcel back; with reship the goods go out again.
func (o *Order) Return(reship bool) {
	o.returned, o.reship = true, reship
	o.Advance()
}

func (o *Order) due() int64 {
	inv := o.Invoice(0)
	return inv.Total()
}

func (o *Order) reserveAll() bool {
	for i, l := range o.Lines {
		if !o.stock.Reserve(l.SKU, l.Quantity) {
			for _, done := range o.Lines[:i] {
				o.stock.Release(done.SKU, done.Quantity)
			}
			return false
		}
	}
	return true
}

func (o *Order) inStock() bool {
	for _, l := range o.Lines {
		if o.stock.Available(l.SKU) < l.Quantity {
			return false
		}
	}
	return true
}

func (o *Order) shipAll() {
	for _, l := range o.Lines {
		o.stock.Ship(l.SKU, l.Quantity)
	}
}

func (o *Order) restockAll() {
	for _, l := range o.Lines {
		o.stock.Receive(l.SKU, l.Quantity)
	}
	o.returned, o.tracking = false, ""
}

// takeReship tells whether the returned goods go out again, once.
func (o *Order) takeReship() bool {
	again := o.reship
	o.reship = false
	return again
}

// Package billing turns orders into invoices and keeps track of payments.
package billing

import "fmt"

// TaxPermille is the sales tax in tenths of a percent.
const TaxPermille = 85

type Line struct {
	Description string
	Quantity    int
	UnitCents   int64
}

type Invoice struct {
	Number   string
	lines    []Line
	discount int64
	shipping int64
	paid     int64
}

func NewInvoice(number string) *Invoice {
	return &Invoice{Number: number}
}

func (i *Invoice) AddLine(description string, quantity int, unitCents int64) {
	i.lines = append(i.lines, Line{Description: description, Quantity: quantity, UnitCents: unitCents})
}

func (i *Invoice) AddDiscount(cents int64) {
	i.discount += cents
}

func (i *Invoice) AddShipping(cents int64) {
	i.shipping += cents
}

func (i *Invoice) Subtotal() int64 {
	var sum int64
	for _, l := range i.lines {
		sum += int64(l.Quantity) * l.UnitCents
	}
	return sum
}

func (i *Invoice) Tax() int64 {
	taxable := i.Subtotal() - i.discount
	return (taxable*TaxPermille + 500) / 1000
}

func (i *Invoice) Total() int64 {
	return i.Subtotal() - i.discount + i.Tax() + i.shipping
}

func (i *Invoice) Pay(cents int64) {
	i.paid += cents
}

func (i *Invoice) Balance() int64 {
	return i.Total() - i.paid
}

func (i *Invoice) Settled() bool {
	return i.Balance() <= 0
}

func (i *Invoice) String() string {
	return fmt.Sprintf("invoice %s: %s due", i.Number, Dollars(i.Balance()))
}

// Dollars writes an amount of cents as dollars.
func Dollars(cents int64) string {
	sign := ""
	if cents < 0 {
		sign, cents = "-", -cents
	}
	return fmt.Sprintf("%s$%d.%02d", sign, cents/100, cents%100)
}

// Command orders serves the order desk: new orders, payments and deliveries.
package main

import (
	"encoding/json"
	"fmt"
	"log"
	"net/http"
	"strconv"
	"sync"

	"example.com/orders/billing"
	"example.com/orders/billing/refunds"
	"example.com/orders/inventory"
	"example.com/orders/locale"
	"example.com/orders/order"
	"example.com/orders/shipping"
)

type desk struct {
	mu       sync.Mutex
	stock    *inventory.Stock
	orders   map[string]*order.Order
	invoices map[string]*billing.Invoice
}

// DeliveryLine is one line of a supplier's delivery note.
type DeliveryLine struct {
	SKU      string `json:"sku"`
	Quantity int    `json:"quantity"`
}

// applyDeliveryNote books a supplier's delivery onto the shelves.
func applyDeliveryNote(stock *inventory.Stock, lines []DeliveryLine) {
	for _, l := range lines {
		stock.Levels[l.SKU] += l.Quantity
	}
}

// stockReport lists the shelves for the morning count.
func stockReport(stock *inventory.Stock) []string {
	var out []string
	for sku, n := range stock.Levels {
		out = append(out, fmt.Sprintf("%s\t%d\t%d available", sku, n, stock.Available(sku)))
	}
	return out
}

func (d *desk) place(number string, lines []order.Line, postalCode string) *billing.Invoice {
	d.mu.Lock()
	defer d.mu.Unlock()
	o := order.New(number, lines, postalCode, d.stock)
	cents, _ := shipping.Quote(postalCode, shipping.Ground)
	inv := o.Invoice(cents)
	d.orders[number], d.invoices[number] = o, inv
	o.Advance()
	return inv
}

func (d *desk) orderOf(number string) *order.Order {
	return d.orders[number]
}

func (d *desk) invoiceOf(number string) *billing.Invoice {
	return d.invoices[number]
}

func (d *desk) pay(number string, cents int64) string {
	d.mu.Lock()
	defer d.mu.Unlock()
	o := d.orderOf(number)
	o.Pay(cents)
	inv := d.invoiceOf(number)
	inv.Pay(cents)
	if inv.Settled() {
		return "paid in full"
	}
	return billing.Dollars(inv.Balance()) + " still due"
}

func (d *desk) takeBack(number string, returned map[string]int) int64 {
	d.mu.Lock()
	defer d.mu.Unlock()
	o := d.orderOf(number)
	o.Return(false)
	return refunds.ForReturn(o, d.invoiceOf(number), returned)
}

// goodwill takes an amount off an order's invoice after a complaint.
func (d *desk) goodwill(number string, cents int64) {
	d.mu.Lock()
	defer d.mu.Unlock()
	inv := d.invoiceOf(number)
	inv.AddDiscount(cents)
}

func (d *desk) receive(lines []DeliveryLine) {
	d.mu.Lock()
	defer d.mu.Unlock()
	applyDeliveryNote(d.stock, lines)
}

func (d *desk) report() []string {
	d.mu.Lock()
	defer d.mu.Unlock()
	return stockReport(d.stock)
}

// summary is the order's totals as the confirmation e-mail shows them.
func summary(inv *billing.Invoice, tag string) string {
	words := locale.For(tag)
	return fmt.Sprintf("%s: %s\n%s: %s\n%s: %s\n",
		words.Subtotal, billing.Dollars(inv.Subtotal()),
		"Tax", billing.Dollars(inv.Tax()),
		words.Total, billing.Dollars(inv.Total()))
}

func main() {
	d := &desk{stock: inventory.New(), orders: map[string]*order.Order{}, invoices: map[string]*billing.Invoice{}}
	http.HandleFunc("/deliveries", func(w http.ResponseWriter, r *http.Request) {
		var lines []DeliveryLine
		if err := json.NewDecoder(r.Body).Decode(&lines); err != nil {
			http.Error(w, err.Error(), http.StatusBadRequest)
			return
		}
		d.receive(lines)
	})
	http.HandleFunc("/stock", func(w http.ResponseWriter, r *http.Request) {
		json.NewEncoder(w).Encode(d.report())
	})
	http.HandleFunc("/orders", func(w http.ResponseWriter, r *http.Request) {
		var lines []order.Line
		if err := json.NewDecoder(r.Body).Decode(&lines); err != nil {
			http.Error(w, err.Error(), http.StatusBadRequest)
			return
		}
		query := r.URL.Query()
		inv := d.place(query.Get("number"), lines, query.Get("postal_code"))
		fmt.Fprint(w, summary(inv, r.Header.Get("Accept-Language")))
	})
	http.HandleFunc("/payments", func(w http.ResponseWriter, r *http.Request) {
		query := r.URL.Query()
		cents, err := strconv.ParseInt(query.Get("cents"), 10, 64)
		if err != nil {
			http.Error(w, err.Error(), http.StatusBadRequest)
			return
		}
		fmt.Fprintln(w, d.pay(query.Get("number"), cents))
	})
	http.HandleFunc("/returns", func(w http.ResponseWriter, r *http.Request) {
		var returned map[string]int
		if err := json.NewDecoder(r.Body).Decode(&returned); err != nil {
			http.Error(w, err.Error(), http.StatusBadRequest)
			return
		}
		refund := d.takeBack(r.URL.Query().Get("number"), returned)
		fmt.Fprintln(w, billing.Dollars(refund), "refunded")
	})
	http.HandleFunc("/goodwill", func(w http.ResponseWriter, r *http.Request) {
		query := r.URL.Query()
		cents, err := strconv.ParseInt(query.Get("cents"), 10, 64)
		if err != nil {
			http.Error(w, err.Error(), http.StatusBadRequest)
			return
		}
		d.goodwill(query.Get("number"), cents)
	})
	log.Fatal(http.ListenAndServe(":8080", nil))
}

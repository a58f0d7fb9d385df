package order

import "reflect"

// A step of the fulfilment workflow: it does its work on the order and
// returns the step that comes next, itself while it waits, or nil when the
// order is finished.
type step func(o *Order) step

func sameStep(a, b step) bool {
	return reflect.ValueOf(a).Pointer() == reflect.ValueOf(b).Pointer()
}

func received(o *Order) step {
	if o.cancelled {
		return nil
	}
	if o.paid < o.due() {
		return awaitingPayment
	}
	return picking
}

func awaitingPayment(o *Order) step {
	if o.cancelled {
		return nil
	}
	if o.paid >= o.due() {
		return picking
	}
	return awaitingPayment
}

func picking(o *Order) step {
	if !o.reserveAll() {
		return backordered
	}
	return packing
}

func backordered(o *Order) step {
	if o.cancelled {
		return nil
	}
	if !o.inStock() {
		return backordered
	}
	return picking
}

func packing(o *Order) step {
	o.shipAll()
	return labelling
}

func labelling(o *Order) step {
	if o.tracking == "" {
		return labelling
	}
	return shipped
}

func shipped(o *Order) step {
	if o.returned {
		return returning
	}
	return shipped
}

func returning(o *Order) step {
	o.restockAll()
	return restocked
}

func restocked(o *Order) step {
	if o.takeReship() {
		return received
	}
	return nil
}

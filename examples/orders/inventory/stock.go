// Package inventory counts the goods on the shelves.
package inventory

import "sync"

// Stock counts what is on the shelves and what open orders have set aside.
// It is shared by every request, so each count goes through the lock.
type Stock struct {
	Levels   map[string]int // on the shelves, by SKU
	reserved map[string]int // set aside for open orders, by SKU
	mu       sync.Mutex
}

func New() *Stock {
	return &Stock{Levels: map[string]int{}, reserved: map[string]int{}}
}

// Available is what can still be promised to a new order.
func (s *Stock) Available(sku string) int {
	s.mu.Lock()
	defer s.mu.Unlock()
	return s.Levels[sku] - s.reserved[sku]
}

// Reserve sets n units aside for an order; false when there are not enough.
func (s *Stock) Reserve(sku string, n int) bool {
	s.mu.Lock()
	defer s.mu.Unlock()
	if s.Levels[sku]-s.reserved[sku] < n {
		return false
	}
	s.reserved[sku] += n
	return true
}

// Release gives back what an order had set aside.
func (s *Stock) Release(sku string, n int) {
	s.mu.Lock()
	defer s.mu.Unlock()
	s.reserved[sku] -= n
}

// Ship takes reserved units off the shelves.
func (s *Stock) Ship(sku string, n int) {
	s.mu.Lock()
	defer s.mu.Unlock()
	s.reserved[sku] -= n
	s.Levels[sku] -= n
}

// Receive puts a delivery on the shelves.
func (s *Stock) Receive(sku string, n int) {
	s.mu.Lock()
	defer s.mu.Unlock()
	s.Levels[sku] += n
}

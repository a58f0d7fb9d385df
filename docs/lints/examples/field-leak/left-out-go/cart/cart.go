package cart

type Cart struct {
	lines []int
	items int
	_     struct{}
}

func New(lines []int) *Cart {
	c := &Cart{}
	c.lines = lines
	c.items = len(lines)
	return c
}

func (c *Cart) Add(sku int) {
	c.lines = append(c.lines, sku)
	c.items++
}

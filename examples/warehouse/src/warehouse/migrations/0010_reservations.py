"""Keep reservations apart from the levels."""

FORWARD = [
    "CREATE TABLE reservations (order_number TEXT, sku TEXT REFERENCES items, quantity INTEGER NOT NULL)",
]

BACKWARD = [
    "DROP TABLE reservations",
]

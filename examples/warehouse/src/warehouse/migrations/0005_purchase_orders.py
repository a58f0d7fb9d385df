"""Create the purchase orders table."""

FORWARD = [
    "CREATE TABLE purchase_orders (id INTEGER PRIMARY KEY, supplier_id TEXT REFERENCES suppliers, sku TEXT REFERENCES items, quantity INTEGER NOT NULL)",
]

BACKWARD = [
    "DROP TABLE purchase_orders",
]

"""Create the stock levels table."""

FORWARD = [
    "CREATE TABLE levels (sku TEXT PRIMARY KEY REFERENCES items, quantity INTEGER NOT NULL)",
]

BACKWARD = [
    "DROP TABLE levels",
]

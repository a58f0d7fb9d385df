"""Create the items table."""

FORWARD = [
    "CREATE TABLE items (sku TEXT PRIMARY KEY, name TEXT NOT NULL)",
]

BACKWARD = [
    "DROP TABLE items",
]

"""Record what each bin holds."""

FORWARD = [
    "CREATE TABLE bin_contents (label TEXT REFERENCES bins, sku TEXT REFERENCES items, quantity INTEGER NOT NULL)",
]

BACKWARD = [
    "DROP TABLE bin_contents",
]

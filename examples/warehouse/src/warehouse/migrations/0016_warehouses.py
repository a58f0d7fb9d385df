"""Allow more than one warehouse."""

FORWARD = [
    "CREATE TABLE warehouses (code TEXT PRIMARY KEY, max_kg_per_bin REAL NOT NULL)",
]

BACKWARD = [
    "DROP TABLE warehouses",
]

"""Create the suppliers table."""

FORWARD = [
    "CREATE TABLE suppliers (id TEXT PRIMARY KEY, name TEXT NOT NULL)",
]

BACKWARD = [
    "DROP TABLE suppliers",
]

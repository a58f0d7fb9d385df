"""Log the delivery notes booked in."""

FORWARD = [
    "CREATE TABLE deliveries (id INTEGER PRIMARY KEY, received DATE NOT NULL, file TEXT NOT NULL)",
]

BACKWARD = [
    "DROP TABLE deliveries",
]

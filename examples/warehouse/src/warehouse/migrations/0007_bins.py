"""Create the bins table."""

FORWARD = [
    "CREATE TABLE bins (label TEXT PRIMARY KEY, aisle INTEGER NOT NULL, slot INTEGER NOT NULL)",
]

BACKWARD = [
    "DROP TABLE bins",
]

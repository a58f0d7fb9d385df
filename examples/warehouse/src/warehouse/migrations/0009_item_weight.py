"""Weigh the items, for the bins' load limits."""

FORWARD = [
    "ALTER TABLE items ADD COLUMN kg REAL NOT NULL DEFAULT 0",
]

BACKWARD = [
    "ALTER TABLE items DROP COLUMN kg",
]

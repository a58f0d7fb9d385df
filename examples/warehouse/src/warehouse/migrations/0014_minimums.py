"""Keep a reorder minimum per item."""

FORWARD = [
    "ALTER TABLE items ADD COLUMN minimum INTEGER NOT NULL DEFAULT 0",
]

BACKWARD = [
    "ALTER TABLE items DROP COLUMN minimum",
]

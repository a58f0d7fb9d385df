"""Record what each item costs us."""

FORWARD = [
    "ALTER TABLE items ADD COLUMN unit_cents INTEGER",
]

BACKWARD = [
    "ALTER TABLE items DROP COLUMN unit_cents",
]

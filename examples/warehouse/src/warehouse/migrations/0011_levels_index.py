"""Index the levels by quantity for the low stock report."""

FORWARD = [
    "CREATE INDEX levels_quantity ON levels (quantity)",
]

BACKWARD = [
    "DROP INDEX levels_quantity",
]

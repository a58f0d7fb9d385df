"""Date each purchase order."""

FORWARD = [
    "ALTER TABLE purchase_orders ADD COLUMN placed DATE",
]

BACKWARD = [
    "ALTER TABLE purchase_orders DROP COLUMN placed",
]

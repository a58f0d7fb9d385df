"""Mark purchase orders closed instead of deleting them."""

FORWARD = [
    "ALTER TABLE purchase_orders ADD COLUMN closed DATE",
]

BACKWARD = [
    "ALTER TABLE purchase_orders DROP COLUMN closed",
]

"""Record how long each supplier takes to deliver."""

FORWARD = [
    "ALTER TABLE suppliers ADD COLUMN lead_days INTEGER NOT NULL DEFAULT 7",
]

BACKWARD = [
    "ALTER TABLE suppliers DROP COLUMN lead_days",
]

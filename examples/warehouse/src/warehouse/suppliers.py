"""The companies we buy from, and how long they take to deliver."""

from __future__ import annotations

from dataclasses import dataclass
from datetime import date, timedelta

from warehouse import purchasing


@dataclass(frozen=True)
class Supplier:
    id: str
    name: str
    lead_days: int


SUPPLIERS = {
    "acme": Supplier("acme", "Acme Packaging", 5),
    "nordic": Supplier("nordic", "Nordic Textiles", 12),
    "pacific": Supplier("pacific", "Pacific Ceramics", 21),
}


def find_supplier(supplier_id: str) -> Supplier:
    return SUPPLIERS[supplier_id]


def overdue(supplier: Supplier, today: date) -> list[purchasing.PurchaseOrder]:
    """The supplier's open orders that should have arrived by now."""
    late = today - timedelta(days=supplier.lead_days)
    return [order for order in purchasing.open_orders(supplier.id) if order.placed < late]

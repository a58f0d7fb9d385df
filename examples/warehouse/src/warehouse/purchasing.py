"""Purchase orders: what we have asked suppliers to send."""

from dataclasses import dataclass
from datetime import date

from warehouse import suppliers


@dataclass
class PurchaseOrder:
    supplier_id: str
    sku: str
    quantity: int
    placed: date


_open: list[PurchaseOrder] = []


def raise_order(supplier_id: str, sku: str, quantity: int, today: date) -> PurchaseOrder:
    supplier = suppliers.find_supplier(supplier_id)
    order = PurchaseOrder(supplier.id, sku, quantity, today)
    _open.append(order)
    return order


def open_orders(supplier_id: str) -> list[PurchaseOrder]:
    return [order for order in _open if order.supplier_id == supplier_id]


def close_order(order: PurchaseOrder) -> None:
    _open.remove(order)

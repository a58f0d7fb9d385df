from datetime import date

from warehouse.purchasing import open_orders
from warehouse.stock import Stock
from warehouse.suppliers import SUPPLIERS, overdue


def late_deliveries(today: date) -> list[str]:
    lines = []
    for supplier in SUPPLIERS.values():
        for order in overdue(supplier, today):
            lines.append(f"{supplier.name}: {order.quantity} x {order.sku} since {order.placed}")
    return lines


def open_purchase_value(unit_cents: dict[str, int]) -> int:
    orders = [order for supplier_id in SUPPLIERS for order in open_orders(supplier_id)]
    return sum(order.quantity * unit_cents.get(order.sku, 0) for order in orders)


def reorder_list(stock: Stock, minimum: dict[str, int]) -> list[tuple[str, int]]:
    """Each SKU under its minimum, with how many to order to reach twice that."""
    short = [(sku, least) for sku, least in minimum.items() if stock.available(sku) < least]
    return [(sku, 2 * least - stock.available(sku)) for sku, least in short]

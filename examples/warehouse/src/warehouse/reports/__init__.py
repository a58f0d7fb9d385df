"""The reports the floor managers print each morning."""

from warehouse.reports.purchasing import late_deliveries, open_purchase_value, reorder_list
from warehouse.reports.stock import (
    bin_labels,
    empty_skus,
    low_stock,
    overstock,
    stock_count,
    stock_value,
)

__all__ = [
    "bin_labels",
    "empty_skus",
    "late_deliveries",
    "low_stock",
    "open_purchase_value",
    "overstock",
    "reorder_list",
    "stock_count",
    "stock_value",
]

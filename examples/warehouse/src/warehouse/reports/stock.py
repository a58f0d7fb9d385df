from warehouse.locations import Warehouse
from warehouse.stock import Stock


def _rows(title: str, pairs: list[tuple[str, object]]) -> list[str]:
    return [title] + [f"  {key:<12} {value}" for key, value in pairs]


def stock_count(stock: Stock) -> list[str]:
    return _rows("Available", [(sku, stock.available(sku)) for sku in stock.skus()])


def low_stock(stock: Stock, threshold: int) -> list[str]:
    low = [(sku, stock.available(sku)) for sku in stock.skus() if stock.available(sku) < threshold]
    return _rows(f"Below {threshold}", low)


def empty_skus(stock: Stock) -> list[str]:
    return [sku for sku in stock.skus() if stock.available(sku) <= 0]


def stock_value(stock: Stock, unit_cents: dict[str, int]) -> int:
    return sum(stock.available(sku) * unit_cents.get(sku, 0) for sku in stock.skus())


def overstock(stock: Stock, maximum: dict[str, int]) -> list[str]:
    return [sku for sku in stock.skus() if sku in maximum and stock.available(sku) > maximum[sku]]


def bin_labels(warehouse: Warehouse, sku: str) -> list[str]:
    return [b.label() for b in warehouse.find(sku)]

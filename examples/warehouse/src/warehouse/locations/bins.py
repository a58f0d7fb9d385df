from __future__ import annotations

from typing import TYPE_CHECKING

if TYPE_CHECKING:
    from warehouse.locations import Warehouse


class Bin:
    def __init__(self, warehouse: Warehouse, aisle: int, slot: int) -> None:
        # Imported here: the package imports this module before it defines
        # Warehouse.
        from warehouse.locations import Warehouse

        if not isinstance(warehouse, Warehouse):
            raise TypeError("a bin belongs to a warehouse")
        self.warehouse = warehouse
        self.aisle = aisle
        self.slot = slot
        self._contents: dict[str, int] = {}
        self._kg = 0.0

    def label(self) -> str:
        return f"{self.warehouse.code}-{self.aisle:02d}-{self.slot:03d}"

    def holds(self, sku: str) -> bool:
        return self._contents.get(sku, 0) > 0

    def fits(self, kg: float) -> bool:
        return self._kg + kg <= self.warehouse.max_kg_per_bin

    def add(self, sku: str, quantity: int, kg_each: float) -> None:
        self._contents[sku] = self._contents.get(sku, 0) + quantity
        self._kg += quantity * kg_each

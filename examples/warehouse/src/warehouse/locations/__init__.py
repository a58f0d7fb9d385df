"""The warehouse floor: aisles of bins, and where each product is put away."""

from warehouse.locations.bins import Bin


class Warehouse:
    def __init__(self, code: str, aisles: int, bins_per_aisle: int, max_kg_per_bin: float) -> None:
        self.code = code
        self.max_kg_per_bin = max_kg_per_bin
        self._bins = [Bin(self, aisle, slot) for aisle in range(aisles) for slot in range(bins_per_aisle)]

    def find(self, sku: str) -> list[Bin]:
        return [b for b in self._bins if b.holds(sku)]

    def put_away(self, sku: str, quantity: int, kg_each: float) -> Bin | None:
        """The first bin with room for the whole lot, which then holds it."""
        for b in self._bins:
            if b.fits(quantity * kg_each):
                b.add(sku, quantity, kg_each)
                return b
        return None

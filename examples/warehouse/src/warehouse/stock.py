"""What is on the shelves, and what open orders have set aside."""


class Stock:
    def __init__(self) -> None:
        self.levels: dict[str, int] = {}
        self._reserved: dict[str, int] = {}

    def skus(self) -> list[str]:
        return sorted(self.levels)

    def available(self, sku: str) -> int:
        return self.levels.get(sku, 0) - self._reserved.get(sku, 0)

    def reserve(self, sku: str, quantity: int) -> bool:
        if self.available(sku) < quantity:
            return False
        self._reserved[sku] = self._reserved.get(sku, 0) + quantity
        return True

    def release(self, sku: str, quantity: int) -> None:
        self._reserved[sku] -= quantity

    def ship(self, sku: str, quantity: int) -> None:
        self._reserved[sku] -= quantity
        self.levels[sku] -= quantity

    def receive(self, sku: str, quantity: int) -> None:
        self.levels[sku] = self.levels.get(sku, 0) + quantity

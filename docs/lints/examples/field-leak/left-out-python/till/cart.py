from dataclasses import KW_ONLY, dataclass
from typing import ClassVar


@dataclass
class Line:
    sku: int
    _: KW_ONLY
    quantity: int = 1
    most: ClassVar[int] = 99

    def grow(self):
        self.quantity += 1

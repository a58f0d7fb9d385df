from __future__ import annotations

from typing import TYPE_CHECKING

if TYPE_CHECKING:
    from depot.floor import Floor


class Bin:
    def __init__(self, floor: Floor) -> None:
        self.floor = floor

    def fits(self, kg: float) -> bool:
        return kg <= self.floor.max_kg()

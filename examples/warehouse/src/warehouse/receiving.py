"""Booking suppliers' deliveries in at the dock."""

import csv
from pathlib import Path

from warehouse.locations.bins import Bin
from warehouse.stock import Stock


def apply_delivery_note(stock: Stock, path: Path) -> int:
    """Books every line of a delivery note (sku,quantity) onto the shelves."""
    lines = 0
    with path.open(newline="") as note:
        for sku, quantity in csv.reader(note):
            stock.levels[sku] = stock.levels.get(sku, 0) + int(quantity)
            lines += 1
    return lines


def shelve(bin: Bin, sku: str, quantity: int, kg_each: float) -> None:
    """Puts a delivered line on the bin it was booked to."""
    bin.add(sku, quantity, kg_each)

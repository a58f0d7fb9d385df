"""The `warehouse` command: the morning reports and the dock's bookings."""

import argparse
import json
import sqlite3
from datetime import date
from pathlib import Path

from warehouse import migrations, reports
from warehouse.locations import Warehouse
from warehouse.receiving import apply_delivery_note
from warehouse.shipping import quote
from warehouse.stock import Stock


def load(path: Path) -> tuple[Stock, dict[str, int], dict[str, int]]:
    """The stock, unit costs and reorder minimums saved by the last run."""
    saved = json.loads(path.read_text()) if path.exists() else {}
    stock = Stock()
    for sku, quantity in saved.get("levels", {}).items():
        stock.receive(sku, quantity)
    return stock, saved.get("unit_cents", {}), saved.get("minimum", {})


def morning(stock: Stock, unit_cents: dict[str, int], minimum: dict[str, int], floor: Warehouse) -> None:
    today = date.today()
    print("\n".join(reports.stock_count(stock)))
    print("\n".join(reports.low_stock(stock, 5)))
    print("Empty:", ", ".join(reports.empty_skus(stock)))
    print("Stock value:", reports.stock_value(stock, unit_cents))
    maximum = {sku: 4 * least for sku, least in minimum.items()}
    print("Overstocked:", ", ".join(reports.overstock(stock, maximum)))
    print("On order:", reports.open_purchase_value(unit_cents))
    print("\n".join(reports.late_deliveries(today)))
    for sku, quantity in reports.reorder_list(stock, minimum):
        print(f"Reorder {quantity} x {sku} from", ", ".join(reports.bin_labels(floor, sku)) or "nowhere")


def main() -> None:
    parser = argparse.ArgumentParser(prog="warehouse")
    parser.add_argument("--state", type=Path, default=Path("warehouse.json"))
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("morning")
    receive = commands.add_parser("receive")
    receive.add_argument("note", type=Path)
    ship = commands.add_parser("quote")
    ship.add_argument("postal_code")
    ship.add_argument("--express", action="store_true")
    migrate = commands.add_parser("migrate")
    migrate.add_argument("database", type=Path)
    args = parser.parse_args()

    stock, unit_cents, minimum = load(args.state)
    if args.command == "morning":
        floor = Warehouse("PDX", aisles=12, bins_per_aisle=40, max_kg_per_bin=250.0)
        morning(stock, unit_cents, minimum, floor)
    elif args.command == "receive":
        print(apply_delivery_note(stock, args.note), "lines booked in")
    elif args.command == "quote":
        cents, days = quote(args.postal_code, "express" if args.express else "ground")
        print(f"${cents / 100:.2f}, {days} days")
    elif args.command == "migrate":
        with sqlite3.connect(args.database) as db:
            print("applied:", ", ".join(migrations.migrate(db)) or "nothing")


if __name__ == "__main__":
    main()

"""Schema changes of the stock database, applied in the order of their names."""

import importlib
import pkgutil
import sqlite3


def names() -> list[str]:
    return sorted(info.name for info in pkgutil.iter_modules(__path__))


def migrate(db: sqlite3.Connection) -> list[str]:
    """Applies every migration the database has not had yet; returns their names."""
    db.execute("CREATE TABLE IF NOT EXISTS applied_migrations (name TEXT PRIMARY KEY)")
    done = {name for (name,) in db.execute("SELECT name FROM applied_migrations")}
    applied = []
    for name in names():
        if name in done:
            continue
        for statement in importlib.import_module(f"{__name__}.{name}").FORWARD:
            db.execute(statement)
        db.execute("INSERT INTO applied_migrations VALUES (?)", (name,))
        applied.append(name)
    return applied

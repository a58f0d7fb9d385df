"""What sending a parcel costs, by the zone of its destination."""

from warehouse.shipping.zones import ZONES

CENTS_PER_ZONE = {"ground": 350, "express": 900}


def quote(postal_code: str, service: str) -> tuple[int, int]:
    """The price in cents and the transit days of a parcel."""
    for prefix, zone_service, zone, days in ZONES:
        if prefix == postal_code[:3] and zone_service == service:
            return CENTS_PER_ZONE[service] * zone, days
    return CENTS_PER_ZONE[service] * 8, 7

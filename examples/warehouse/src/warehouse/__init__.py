"""Stock, bins and purchasing for the warehouse floor."""

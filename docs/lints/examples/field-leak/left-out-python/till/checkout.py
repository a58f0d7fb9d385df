from till.cart import Line


def add_gift(line: Line):
    line.quantity = 2

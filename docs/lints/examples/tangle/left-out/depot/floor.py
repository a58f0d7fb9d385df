from depot.bins import Bin


class Floor:
    def __init__(self) -> None:
        self.bins = [Bin(self)]

    def max_kg(self) -> float:
        return 40.0

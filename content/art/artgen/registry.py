"""The list of every item the generator draws, in inventory order, with its catalogue fields."""

FREE, REWARD = 0, 2
LOLITA, WINTER, BEACH, FAIRY, STARRY, CANDY = 3, 4, 5, 6, 7, 8

ITEMS = []


class Item:
    def __init__(self, cat, filename, name, draw, coll=FREE, colorable=False, order=0, tint=(0, 0, 0),
                 item_id=None):
        self.cat = cat
        self.filename = filename
        self.name = name
        self.draw = draw
        self.coll = coll
        self.colorable = colorable
        self.order = order
        self.tint = tint
        self.item_id = item_id


def item(cat, filename, name, coll=FREE, colorable=False, order=0, tint=(0, 0, 0), item_id=None):
    """Decorator: registers a drawing function as one catalogue item."""
    def deco(fn):
        ITEMS.append(Item(cat, filename, name, fn, coll, colorable, order, tint, item_id))
        return fn
    return deco

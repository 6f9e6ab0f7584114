"""The list of every item the generator draws, in inventory order, with its catalogue fields."""

FREE, REWARD = 0, 2
LOLITA, WINTER, BEACH, FAIRY, STARRY, CANDY = 3, 4, 5, 6, 7, 8
BLOSSOM, OCEAN, AUTUMN, SPRING = 9, 10, 11, 12

ITEMS = []


class Item:
    def __init__(self, cat, filename, name, draw, coll=FREE, colorable=None, order=0, tint=(0, 0, 0),
                 item_id=None, design=None):
        self.cat = cat
        self.filename = filename
        self.name = name
        self.draw = draw
        self.coll = coll
        self.colorable = colorable
        self.order = order
        self.tint = tint
        self.item_id = item_id
        # colorable None: the category decides (see generate_items.COLOURABLE_CATEGORIES); design: the
        # colour a colourable item is designed in, which becomes its own tint (None: its main piece's fill)
        self.design = design


def item(cat, filename, name, coll=FREE, colorable=None, order=0, tint=(0, 0, 0), item_id=None, design=None):
    """Decorator: registers a drawing function as one catalogue item."""
    def deco(fn):
        ITEMS.append(Item(cat, filename, name, fn, coll, colorable, order, tint, item_id, design))
        return fn
    return deco

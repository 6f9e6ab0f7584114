"""Bodies, faces and hair."""

from .anatomy import draw_body
from .face import draw_eyes, draw_brows, draw_lips
from .hair import draw_front, draw_back
from .registry import item, FREE, REWARD, LOLITA, WINTER, BEACH, FAIRY, STARRY, CANDY, BLOSSOM, OCEAN, SPRING


def _body(skin, under):
    return lambda s: draw_body(s, skin, under)


# The default body is item 1, the grey test body item 207.
item("skin", "doll", "Peach", item_id=1)(_body("#ffe1d0", "#fbdde9"))
item("skin", "body_tan", "Honey")(_body("#f1c39e", "#cdeede"))
item("skin", "body_brown", "Cocoa")(_body("#c88a63", "#fde7a6"))
item("skin", "body_deep", "Mocha")(_body("#8f5c44", "#d9cdf5"))
item("skin", "body_porcelain", "Porcelain")(_body("#fff0e8", "#cfe3f7"))
item("skin", "body_rosy", "Rosy")(_body("#f7cdbf", "#fde08a"))
item("skin", "body_almond", "Almond")(_body("#e3ab84", "#f7a8c0"))
item("skin", "body_ebony", "Ebony")(_body("#5f3b2c", "#b5e6cd"))
item("skin", "testbody", "Test Body", item_id=207)(lambda s: draw_body(s, "#c5c6d0", None, mannequin=True))

# ---------------------------------------------------------------- eyes
_EYES = [
    ("eyes_round_brown", "Sweet Brown", FREE, dict(kind="open", iris="#9a6248")),
    ("eyes_doe_blue", "Doe Blue Eyes", FREE, dict(kind="open", iris="#5f95dc", lashes=3, ry=31)),
    ("eyes_cat_green", "Green Cat Eye", FREE, dict(kind="open", iris="#4caf88", shape="almond", pupil="slit")),
    ("eyes_sleepy_violet", "Sleepy Violet", FREE, dict(kind="open", iris="#9b7ad8", shape="sleepy")),
    ("eyes_happy", "Happy Eyes", FREE, dict(kind="closed", closed="happy")),
    ("eyes_wink", "Wink", FREE, dict(kind="wink", iris="#d99a3e")),
    ("eyes_sparkle_teal", "Sparkly Teal", FREE, dict(kind="open", iris="#3fa9b3", shine="sparkle", lashes=2)),
    ("eyes_dreamy_shut", "Dreamy Shut", FREE, dict(kind="closed", closed="shut")),
    ("eyes_heart", "Heart Eyes", REWARD, dict(kind="open", iris="#f08bb7", pupil="heart", shine="dots", lashes=2)),
    ("eyes_star", "Star Eyes", STARRY, dict(kind="open", iris="#7d8de6", pupil="star", shine="galaxy", lashes=2)),
    ("eyes_droopy_hazel", "Soft Hazel", FREE, dict(kind="open", iris="#a8834a", shape="droopy", lashes=1)),
    ("eyes_upturned_grey", "Fox Grey", FREE, dict(kind="open", iris="#8790a8", shape="upturned", lashes=2)),
    ("eyes_big_amber", "Big Amber", FREE, dict(kind="open", iris="#e09a3e", shape="big", shine="sparkle", lashes=3)),
    ("eyes_round_black", "Button Eyes", FREE, dict(kind="open", iris="#4a3a4e", rx=22, ry=26, lashes=0)),
    ("eyes_ring_blue", "Ring Blue", FREE, dict(kind="open", iris="#6fa8dc", pupil="ring", shine="dots", lashes=1)),
    ("eyes_flower_pink", "Flower Pink", REWARD, dict(kind="open", iris="#f08bb7", pupil="flower", lashes=2)),
    ("eyes_almond_gold", "Almond Gold", FREE, dict(kind="open", iris="#d9b04a", shape="almond", lashes=2)),
    ("eyes_sleepy_green", "Sleepy Mint", FREE, dict(kind="open", iris="#5fbf9a", shape="sleepy", shine="sparkle")),
    ("eyes_cat_violet", "Cat Violet", FREE, dict(kind="open", iris="#9b7ad8", shape="upturned", pupil="slit",
                                                  lashes=2)),
    ("eyes_galaxy_teal", "Galaxy Teal", FREE, dict(kind="open", iris="#3fa9b3", shape="big", shine="galaxy")),
    ("eyes_sakura", "Sakura Eyes", SPRING, dict(kind="open", iris="#f7a8c0", shape="droopy", pupil="flower",
                                                 lashes=2)),
    ("eyes_ocean", "Sea Eyes", OCEAN, dict(kind="open", iris="#4fa3c8", shape="big", shine="sparkle", lashes=2)),
]
for fn, name, coll, st in _EYES:
    # the iris is the colourable part; shut eyes have none
    item("eyes", fn, name, coll, colorable=True if "iris" in st else False,
         design=st.get("iris"))((lambda st: lambda s: draw_eyes(s, st))(st))

# ---------------------------------------------------------------- brows
_BROWS = [
    ("brows_soft_arch", "Soft Arch", dict(kind="arch", color="#8a5a48")),
    ("brows_straight", "Straight", dict(kind="straight", color="#5e3f3a")),
    ("brows_thick", "Bold Brows", dict(kind="arch", color="#6b4636", w=(7.5, 4.0))),
    ("brows_worried", "Worried Brows", dict(kind="worried", color="#8a5a48")),
    ("brows_determined", "Determined", dict(kind="cross", color="#5e3f3a", w=(6.5, 3.0))),
    ("brows_dots", "Dot Brows", dict(kind="dots", color="#7a5242")),
    ("brows_blonde_high", "Fair High", dict(kind="high", color="#c9a46a", dy=-6, w=(4.5, 2.0))),
    ("brows_wavy", "Wavy Brows", dict(kind="wavy", color="#a55a44")),
    ("brows_short", "Short Brows", dict(kind="short", color="#6b4636", w=(5.5, 3.5))),
    ("brows_peaked", "Peaked Brows", dict(kind="peaked", color="#5e3f3a", w=(4.5, 2.2))),
    ("brows_flat", "Flat Brows", dict(kind="flat", color="#7a5242", w=(6.0, 5.0))),
    ("brows_tilted", "Sassy Brows", dict(kind="tilted", color="#5e3f3a", w=(5.5, 2.6))),
    ("brows_sad", "Sad Brows", dict(kind="sad", color="#8a5a48", w=(4.5, 2.2))),
    ("brows_swoop", "Swoop Brows", dict(kind="swoop", color="#4a3552", w=(4.0, 3.0))),
    ("brows_hearts", "Heart Brows", dict(kind="hearts", color="#c45a8c")),
    ("brows_dashes", "Dash Brows", dict(kind="dashes", color="#6b4636")),
]
# Brows sit above the front hair (80), under hair clips (84) and hats (88): a fringe never hides them.
BROWS_OVER_FRINGE = 82
for fn, name, st in _BROWS:
    item("brows", fn, name, order=BROWS_OVER_FRINGE)((lambda st: lambda s: draw_brows(s, st))(st))

# ---------------------------------------------------------------- mouths
_LIPS = [
    ("lips_smile", "Little Smile", FREE, dict(kind="smile")),
    ("lips_open_smile", "Big Smile", FREE, dict(kind="open")),
    ("lips_cat", "Cat Mouth", FREE, dict(kind="cat")),
    ("lips_pout", "Pout", FREE, dict(kind="pout")),
    ("lips_oh", "Oh!", FREE, dict(kind="oh")),
    ("lips_tongue", "Cheeky Tongue", FREE, dict(kind="tongue")),
    ("lips_rosy", "Rosy Lipstick", FREE, dict(kind="lipstick", fill="#e8708e")),
    ("lips_fang", "Tiny Fang", FREE, dict(kind="fang")),
    ("lips_grin", "Toothy Grin", FREE, dict(kind="grin")),
    ("lips_berry", "Berry Lips", LOLITA, dict(kind="lipstick", fill="#c45a8c")),
    ("lips_tiny", "Tiny Smile", FREE, dict(kind="tiny")),
    ("lips_smirk", "Smirk", FREE, dict(kind="smirk")),
    ("lips_heart", "Heart Lips", FREE, dict(kind="heart")),
    ("lips_kiss", "Kissy", FREE, dict(kind="kiss")),
    ("lips_wavy", "Wobbly", FREE, dict(kind="wavy")),
    ("lips_d_smile", "Laugh", FREE, dict(kind="d_smile")),
    ("lips_cat_open", "Cat Laugh", FREE, dict(kind="cat_open")),
    ("lips_coral", "Coral Lips", SPRING, dict(kind="lipstick", fill="#f7a094")),
]
for fn, name, coll, st in _LIPS:
    item("lip", fn, name, coll)((lambda st: lambda s: draw_lips(s, st))(st))

# ---------------------------------------------------------------- hair (front and back pairs)
# Both halves of a style share its name and its colour, so the player finds the pair side by side.
_HAIR = [
    ("bob", "Sweet Bob", FREE, "#8a5a48"), ("long", "Long Straight", FREE, "#f2d38f"),
    ("twintails", "Twin Tails", FREE, "#f7a8c0"), ("ponytail", "High Ponytail", FREE, "#a8683f"),
    ("bun", "Top Bun", FREE, "#5e3f3a"), ("wavy", "Wavy Long", FREE, "#e9b07a"),
    ("pixie", "Pixie Cut", FREE, "#b7bcf2"), ("braid", "Side Braid", FREE, "#c98a5a"),
    ("spacebuns", "Space Buns", REWARD, "#cfb9ee"), ("curly", "Curly Cloud", FREE, "#6b4636"),
    ("ringlet", "Ringlets", LOLITA, "#fde08a"),
    ("blunt_bob", "Blunt Bob", FREE, "#4a3552"), ("hime", "Hime Cut", FREE, "#2f2a3a"),
    ("curtain", "Curtain Bangs", FREE, "#c98a5a"), ("wispy_long", "Wispy Long", FREE, "#f6cf6a"),
    ("wolf", "Shaggy Wolf", FREE, "#9aa4de"), ("flick_bob", "Flicked Bob", FREE, "#f7a094"),
    ("slick", "Slick Back", FREE, "#5e3f3a"), ("pigtails", "Low Pigtails", FREE, "#e9b07a"),
    ("side_pony", "Side Pony", FREE, "#a8683f"), ("half_up", "Half-Up Knot", REWARD, "#f48fb1"),
    ("lob", "Long Bob", FREE, "#8a5a48"), ("waves", "Mermaid Waves", OCEAN, "#93c9d8"),
    ("twists", "Sakura Tails", BLOSSOM, "#fbd3e0"), ("flicks", "Flicks", REWARD, "#cfb9ee"),
]
for key, name, coll, col in _HAIR:
    item("hair_1", f"hairf_{key}", name, coll, colorable=True, design=col)((lambda k: lambda s: draw_front(s, k))(key))
for key, name, coll, col in _HAIR:
    item("hair_2", f"hairb_{key}", name, coll, colorable=True, design=col)((lambda k: lambda s: draw_back(s, k))(key))

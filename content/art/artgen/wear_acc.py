"""Hats, scarves, wings, purses and hair clips."""

import math

from .svgkit import (paint, tint_paint, smooth, poly, sym, ellipse, circle, rect, heart, star, flower,
                     sparkle, lerp, darker, lighter, mirror_pts, rotate_about, translate, scale_about,
                     flower_pts, star_pts, tube)
from .anatomy import CX, HAND, mirror
from .clothes import dots, hstripes, vstripes, scatter, grid_positions, gingham
from .wear_upper import _bow, _ruffle_band, _buttons
from .registry import item, REWARD, LOLITA, WINTER, BEACH, FAIRY, STARRY, CANDY

WHITE = "#fffaf8"
GOLD = "#f6cf6a"
BEHIND_FRONT_HAIR = 78   # a headband tucked under the front hair, ears on top


# ================================================================= hats

def _crown_dome(y_base=236.0, top=140.0, half=168.0):
    right = [(400, top), (470, top + 6), (530, top + 36), (CX + half - 4, y_base - 24), (CX + half, y_base, "c"),
             (480, y_base + 10), (400, y_base + 12)]
    return smooth(sym(right))


@item("hat", "hat_beret", "Cosy Beret")
def hat_beret(s):
    pt = paint("#f48fb1")
    d = smooth([(262, 236, "c"), (262, 200), (300, 160), (380, 136), (480, 134), (570, 158), (618, 196),
                (606, 222), (560, 228), (480, 226), (400, 230)])
    s.piece([d], pt, his=[smooth([(320, 170), (400, 150), (480, 150), (420, 162), (350, 178)])],
            details=[smooth([(282, 226), (400, 214), (560, 222)], False)])
    s.piece([smooth([(420, 134, "c"), (424, 116), (434, 112), (438, 132, "c")])], pt, auto_shade=False)


@item("hat", "hat_sun", "Floppy Hat")
def hat_sun(s):
    # A soft brim that falls past the ears with a rippled edge, a tall round crown and long ribbon tails:
    # a different outline from the flat, woven Straw Hat and the stiff Boater.
    pt = paint("#f9c6d6")
    top = [(120, 350, "c"), (150, 282), (232, 226), (400, 204), (568, 226), (650, 282), (680, 350, "c")]
    edge = []
    for i in range(1, 14):
        u = i / 14
        x = 680 - 560 * u
        y = 352 - 56 * math.sin(math.pi * u) + (10 if i % 2 else 0)
        edge.append((x, y))
    s.piece([smooth(top + edge)], pt, details=[smooth([(200, 300), (400, 262), (600, 300)], False)])
    s.piece([_crown_dome(246, 126, 150)], pt, fills=[(rect(240, 210, 320, 30), WHITE)],
            details=[smooth([(400, 130), (404, 170)], False)])
    ribbon = paint(WHITE, line="#d9a0b8")
    s.piece([smooth([(518, 228, "c"), (550, 300), (536, 372, "c"), (556, 364), (568, 376, "c"), (564, 296),
                     (536, 224, "c")]),
             smooth([(510, 230, "c"), (520, 300), (496, 362, "c"), (514, 358), (524, 372, "c"), (534, 290),
                     (526, 224, "c")])], ribbon)
    from .wear_upper import _bow
    _bow(s, 524, 224, 24, WHITE, tails=False, pt=ribbon)


@item("hat", "hat_beanie", "Knit Beanie", colorable=True, design="#f7a094")
def hat_beanie(s):
    pt = tint_paint()
    s.piece([_crown_dome(244, 138, 172)], pt,
            details=[smooth([(x, 150 + abs(x - 400) * 0.25), (x + (x - 400) * 0.08, 230)], False)
                     for x in range(320, 490, 20)])
    band = smooth([(224, 230, "c"), (400, 214), (576, 230, "c"), (578, 266, "c"), (400, 252), (222, 266, "c")])
    s.piece([band], pt, details=[smooth([(x, 220 + abs(x - 400) * 0.09), (x, 254 + abs(x - 400) * 0.09)], False)
                                for x in range(240, 570, 14)])


@item("hat", "hat_cap", "Baseball Cap")
def hat_cap(s):
    pt = paint("#a6cdf0")
    s.piece([_crown_dome(236, 148, 168)], pt, details=[smooth([(400, 150), (400, 232)], False),
                                                       smooth([(340, 160), (312, 232)], False),
                                                       smooth([(460, 160), (488, 232)], False)])
    visor = smooth([(300, 236, "c"), (400, 226), (500, 236, "c"), (520, 254), (470, 272), (400, 276), (330, 272),
                    (280, 254)])
    s.piece([visor], paint("#f7a8c0"))
    s.piece([circle(400, 148, 10)], pt, auto_shade=False)
    s.piece([star(400, 196, 18, 8)], paint(WHITE), auto_shade=False, outline=2.5)


@item("hat", "hat_big_bow", "Big Bow")
def hat_big_bow(s):
    _bow(s, 470, 186, 62, "#f7a8c0")


@item("hat", "hat_bunny_ears", "Bunny Ears", colorable=False, order=BEHIND_FRONT_HAIR)
def hat_bunny_ears(s):
    pt = paint(WHITE, line="#c9a9c4")
    band = smooth([(236, 300, "c"), (250, 230), (310, 186), (400, 170), (490, 186), (550, 230), (564, 300, "c"),
                   (552, 300, "c"), (538, 236), (480, 196), (400, 182), (320, 196), (262, 236), (248, 300, "c")])
    s.piece([band], paint("#f7a8c0"), auto_shade=False)
    ears = [ellipse(340, 104, 28, 80, -12), ellipse(464, 100, 28, 80, 10)]
    s.piece(ears, pt, fills=[(ellipse(340, 108, 14, 60, -12), "#f9c6d6"), (ellipse(464, 104, 14, 60, 10), "#f9c6d6")])


@item("hat", "hat_cat_ears", "Cat Ears", order=BEHIND_FRONT_HAIR)
def hat_cat_ears(s):
    pt = paint("#6f6a86")
    band = smooth([(236, 300, "c"), (250, 230), (310, 186), (400, 170), (490, 186), (550, 230), (564, 300, "c"),
                   (552, 300, "c"), (538, 236), (480, 196), (400, 182), (320, 196), (262, 236), (248, 300, "c")])
    s.piece([band], pt, auto_shade=False)
    for sd in (1, -1):
        ear = [(430, 196, "c"), (470, 120), (490, 86, "c"), (518, 130), (538, 214, "c")]
        inner = [(452, 190, "c"), (478, 136), (490, 112, "c"), (506, 146), (518, 196, "c")]
        if sd < 0:
            ear, inner = mirror(ear), mirror(inner)
        s.piece([smooth(ear)], pt, fills=[(smooth(inner), "#f9b5c8")])


@item("hat", "hat_witch", "Witch Hat", coll=REWARD)
def hat_witch(s):
    pt = paint("#9a86d2")
    s.piece([ellipse(400, 226, 200, 38, -4)], pt)
    cone = smooth([(318, 226, "c"), (352, 120), (400, 48), (452, 16), (510, 30, "c"), (478, 48), (460, 110),
                   (486, 220, "c"), (400, 236)])
    s.piece([cone], pt, fills=[(smooth([(300, 186), (400, 198), (500, 180), (500, 212), (400, 226), (300, 214)]),
                                "#f7a8c0")])
    s.piece([star(410, 206, 16, 7)], paint(GOLD), auto_shade=False, outline=2.5)
    for x, y in ((372, 120), (430, 84), (444, 150)):
        s.path(sparkle(x, y, 8), fill="#fff1a8")


@item("hat", "hat_crown", "Little Crown", coll=REWARD)
def hat_crown(s):
    pt = paint(GOLD, line="#c99a3a")
    pts = scale_about([(340, 196, "c"), (336, 126, "c"), (368, 158, "c"), (400, 112, "c"), (432, 158, "c"),
                       (464, 126, "c"), (460, 196, "c"), (400, 204)], 400, 196, 1.3)
    c = smooth(rotate_about(pts, 400, 170, 6))
    s.piece([c], pt, details=[smooth(rotate_about(scale_about([(342, 182), (400, 190), (458, 182)], 400, 196, 1.3),
                                                  400, 170, 6), False)])
    tips = scale_about([(336, 124), (400, 110), (464, 124)], 400, 196, 1.3)
    for (x, y), col in zip(rotate_about(tips, 400, 170, 6), ("#f7a8c0", "#a9d5f2", "#f7a8c0")):
        s.piece([circle(x, y, 9)], paint(col), auto_shade=False, outline=2.5)
    (gx, gy), = rotate_about([(400, 164)], 400, 170, 6)
    s.piece([heart(gx, gy + 2, 12)], paint("#f27fa3"), auto_shade=False, outline=2.5)


def _fluffy(cx, cy, r, n=9, bump=0.22):
    pts = []
    for i in range(n * 3):
        a = 2 * math.pi * i / (n * 3)
        k = i % 3
        rr = r * (1 + bump * (math.sin(math.pi * k / 3) if k else 0))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)) + (("c",) if k == 0 else ()))
    return smooth(pts)


@item("hat", "hat_earmuffs", "Earmuffs", coll=REWARD)
def hat_earmuffs(s):
    s.path(smooth([(232, 350), (250, 220), (330, 160), (400, 150), (470, 160), (550, 220), (568, 350)], False),
           stroke="#b08ac9", width=22)
    s.path(smooth([(232, 350), (250, 220), (330, 160), (400, 150), (470, 160), (550, 220), (568, 350)], False),
           stroke="#cdb6ef", width=12)
    for x in (226, 574):
        s.piece([_fluffy(x, 366, 40)], paint("#fbd3e0", line="#d99ab2"),
                fills=[(circle(x, 366, 20), "#f9bcd0")])


@item("hat", "hat_lace_headdress", "Lace Headband", coll=LOLITA)
def hat_lace_headdress(s):
    pt = paint(WHITE, line="#d9a0b8")
    outer, inner = [], []
    for i in range(13):
        a = math.radians(200 + i * 140 / 12)
        outer.append((400 + 176 * math.cos(a), 300 + 144 * math.sin(a)))
        inner.append((400 + 150 * math.cos(a), 300 + 120 * math.sin(a)))
    scal = []
    for i in range(12):
        a0 = math.radians(200 + i * 140 / 12)
        am = math.radians(200 + (i + 0.5) * 140 / 12)
        scal.append((400 + 176 * math.cos(a0), 300 + 144 * math.sin(a0), "c"))
        scal.append((400 + 192 * math.cos(am), 300 + 158 * math.sin(am)))
    scal.append((400 + 176 * math.cos(math.radians(340)), 300 + 144 * math.sin(math.radians(340)), "c"))
    lace = smooth(scal + list(reversed([(p[0], p[1]) for p in inner])))
    s.piece([lace], pt, fills=dots(200, 120, 600, 300, 14, 2.2, "#f9c2d5"))
    band = smooth([(p[0], p[1]) for p in outer] + list(reversed([(p[0], p[1]) for p in inner])))
    s.piece([band], paint("#f8b9cf"))
    _bow(s, 400, 160, 34, "#f48fb1")


@item("hat", "hat_pompom", "Pompom Beanie", coll=WINTER)
def hat_pompom(s):
    pt = paint("#f9b2c2")
    s.piece([_crown_dome(244, 138, 172)], pt, fills=hstripes(170, 210, 26, 12, WHITE),
            details=[smooth([(x, 150 + abs(x - 400) * 0.25), (x + (x - 400) * 0.08, 230)], False)
                     for x in range(320, 490, 20)])
    band = smooth([(224, 230, "c"), (400, 214), (576, 230, "c"), (578, 266, "c"), (400, 252), (222, 266, "c")])
    s.piece([band], paint(WHITE, line="#d98aa2"),
            details=[smooth([(x, 220 + abs(x - 400) * 0.09), (x, 254 + abs(x - 400) * 0.09)], False)
                     for x in range(240, 570, 14)])
    s.piece([_fluffy(400, 124, 34, 8, 0.18)], paint(WHITE, line="#d98aa2"))


@item("hat", "hat_straw", "Straw Hat", coll=BEACH)
def hat_straw(s):
    # Woven all over: rings and spokes on the flat brim, rows of plaits on the crown, so it reads as
    # straw beside the smooth Floppy Hat and Boater.
    pt = paint("#f6dc9a", line="#c79f55")
    rings = [ellipse(400, 228, 222 * k, 46 * k, 3) for k in (0.62, 0.82)]
    spokes = []
    for i in range(24):
        a = math.radians(i * 15 + 7)
        c, sn = math.cos(a), math.sin(a)
        spokes.append(smooth([(400 + 150 * c, 228 + 31 * sn), (400 + 214 * c, 228 + 44 * sn)], False))
    s.piece([ellipse(400, 226, 222, 46, 3)], pt,
            details=[smooth([(190, 222), (400, 256), (610, 232)], False)] + rings + spokes)
    crown = smooth([(306, 228, "c"), (312, 170), (354, 136), (400, 130), (446, 134), (488, 168), (494, 226, "c"),
                    (400, 236)])
    plaits = [smooth([(x, y), (x + 10, y - 8)], False) for y in (150, 170) for x in range(322, 478, 16)]
    s.piece([crown], pt, fills=[(rect(290, 190, 220, 28), "#f27f8f")],
            details=[smooth([(330, 160), (470, 160)], False), smooth([(318, 180), (482, 180)], False)] + plaits)
    s.piece([flower(330, 204, 18, 5, 0.4)], paint(WHITE, line="#e090a8"), auto_shade=False,
            fills=[(circle(330, 204, 6), "#fde08a")])


@item("hat", "hat_flower_crown", "Flower Crown", coll=FAIRY)
def hat_flower_crown(s):
    leaves = []
    for i in range(9):
        a = math.radians(196 + i * 148 / 8)
        x, y = 400 + 172 * math.cos(a), 296 + 118 * math.sin(a)
        leaves.append(ellipse(x + 14, y + 6, 16, 7, math.degrees(a) + 120))
    s.piece(leaves, paint("#a9dba0"), auto_shade=False)
    cols = ["#f7a8c0", "#fde08a", "#cdb6ef", "#ffffff", "#f7a8c0", "#a9d5f2", "#fde08a", "#cdb6ef", "#f7a8c0"]
    for i, c in enumerate(cols):
        a = math.radians(196 + i * 148 / 8)
        x, y = 400 + 172 * math.cos(a), 296 + 118 * math.sin(a)
        r = 22 if i % 2 == 0 else 17
        s.piece([flower(x, y, r, 5, 0.38, i * 17)], paint(c), fills=[(circle(x, y, r * 0.3), "#fff4c0")])


@item("hat", "hat_star_headband", "Moon Headband", coll=STARRY, order=BEHIND_FRONT_HAIR)
def hat_star_headband(s):
    band = smooth([(236, 300, "c"), (250, 230), (310, 186), (400, 170), (490, 186), (550, 230), (564, 300, "c"),
                   (552, 300, "c"), (538, 236), (480, 196), (400, 182), (320, 196), (262, 236), (248, 300, "c")])
    s.piece([band], paint("#7f86d6"), auto_shade=False)
    for a, b in (((340, 190), (310, 80)), ((460, 190), (492, 84))):
        s.path(smooth([a, ((a[0] + b[0]) / 2 + 6, (a[1] + b[1]) / 2), b], False), stroke="#5d64b0", width=5)
    s.piece([star(310, 76, 30, 13)], paint("#fde08a"))
    moon = smooth([(492, 46), (526, 64), (530, 100), (504, 124), (470, 120, "c"), (496, 104), (504, 80), (492, 46, "c")])
    s.piece([moon], paint("#fff1a8"))


@item("hat", "hat_cupcake", "Cupcake Hat", coll=CANDY)
def hat_cupcake(s):
    cup = smooth([(420, 214, "c"), (530, 196, "c"), (516, 150, "c"), (436, 160, "c")])
    s.piece([cup], paint("#9fdcef"), details=[smooth([(x, 164 - (x - 436) * 0.12), (x + 2, 210 - (x - 420) * 0.16)], False)
                                             for x in range(448, 520, 14)])
    frost = smooth([(428, 162, "c"), (420, 140), (440, 118), (470, 104), (500, 110), (522, 128), (526, 150, "c"),
                    (480, 158)])
    s.piece([frost], paint("#f9c6d6"), fills=scatter(lambda x, y, r: rect(x, y, r, r * 2.4, r / 2),
                                                    [(446, 130), (470, 118), (496, 128), (484, 144), (458, 146)],
                                                    "#fde08a", 3))
    s.piece([circle(476, 96, 12)], paint("#f0607e"), his=[circle(472, 92, 3)])
    s.path(smooth([(476, 86), (482, 70), (494, 64)], False), stroke="#7aa866", width=3.5)


# ================================================================= scarves

def _wrap(top=480.0, depth=44.0, reach=62.0, sag=8.0):
    right = [(400, top + sag), (426, top - 2, "c"), (CX + reach - 8, top + 8), (CX + reach, top + depth * 0.55),
             (CX + reach - 10, top + depth, "c"), (430, top + depth + sag * 0.8), (400, top + depth + sag)]
    return smooth(sym(right))


@item("scarf", "scarf_knit", "Knit Scarf")
def scarf_knit(s):
    pt = paint("#f58ea8")
    tail = smooth([(420, 508, "c"), (456, 508, "c"), (460, 590), (466, 620, "c"), (428, 624, "c"), (424, 580)])
    s.piece([tail], pt, fills=hstripes(540, 600, 26, 10, WHITE),
            details=[smooth([(430 + i * 7, 622), (430 + i * 7, 640)], False) for i in range(6)])
    s.piece([_wrap()], pt, fills=[(rect(300, 494, 200, 9), WHITE)],
            details=[smooth([(350, 498), (360, 516)], False), smooth([(450, 498), (440, 516)], False)])


@item("scarf", "scarf_bandana", "Polka Bandana")
def scarf_bandana(s):
    pt = paint("#9fc9ef")
    tri = smooth(sym([(400, 488), (436, 482, "c"), (458, 494, "c"), (430, 524), (400, 552, "c")]))
    s.piece([tri], pt, fills=dots(350, 480, 450, 560, 16, 3, WHITE))
    s.piece([_wrap(478, 20, 58, 6)], pt, fills=dots(330, 470, 470, 510, 16, 3, WHITE))


@item("scarf", "scarf_neck_bow", "Neck Bow")
def scarf_neck_bow(s):
    s.path(smooth([(376, 488), (400, 496), (424, 488)], False), stroke="#c96d8a", width=10)
    s.path(smooth([(376, 488), (400, 496), (424, 488)], False), stroke="#f48fb1", width=5)
    _bow(s, 400, 500, 26, "#f48fb1")


@item("scarf", "scarf_pearls", "Pearls")
def scarf_pearls(s):
    pts = []
    for i in range(15):
        t = i / 14
        a = math.radians(lerp(160, 20, t))
        pts.append((400 + 36 * math.cos(a), 488 + 38 * math.sin(a) ** 1.0 * 1.0))
    for x, y in pts:
        s.piece([circle(x, y, 7)], paint("#f9ece9", line="#a58d9c"), auto_shade=False,
                his=[circle(x - 2.2, y - 2.2, 2.4)], outline=2.4)
    s.piece([heart(400, 540, 10)], paint("#f9ece9", line="#a58d9c"), his=[circle(396, 536, 2.4)], outline=2.4)


@item("scarf", "scarf_boa", "Feather Boa")
def scarf_boa(s):
    pts = []
    path = [(338, 508), (360, 494), (400, 490), (440, 494), (462, 508), (470, 560), (474, 620)]
    blobs = []
    from .svgkit import polyline_at
    for i in range(16):
        (x, y), _ = polyline_at(path, i / 15)
        blobs.append(_fluffy(x, y, 17, 7, 0.3))
    for i in range(5):
        (x, y), _ = polyline_at([(338, 508), (330, 560), (326, 600)], i / 4)
        blobs.append(_fluffy(x, y, 16, 7, 0.3))
    s.piece(blobs, paint("#f9b5d0", line="#d682a8"))


@item("scarf", "scarf_choker", "Heart Choker", coll=REWARD)
def scarf_choker(s):
    s.path(smooth([(380, 486), (400, 492), (420, 486)], False), stroke="#5b4660", width=9)
    s.path(smooth([(380, 486), (400, 492), (420, 486)], False), stroke="#7e6a8a", width=4)
    s.piece([heart(400, 504, 10)], paint("#f27fa3"), auto_shade=False, outline=2.6, his=[circle(396, 500, 2.2)])


@item("scarf", "scarf_winter", "Winter Scarf", coll=WINTER)
def scarf_winter(s):
    pt = paint("#a9d0f2")
    tail = smooth([(338, 508, "c"), (372, 508, "c"), (376, 600), (380, 640, "c"), (340, 644, "c"), (340, 600)])
    s.piece([tail], pt, fills=hstripes(520, 640, 24, 12, WHITE),
            details=[smooth([(344 + i * 7, 642), (344 + i * 7, 660)], False) for i in range(6)])
    s.piece([_wrap(478, 48, 64, 8)], pt, fills=hstripes(486, 540, 20, 9, WHITE))


@item("scarf", "scarf_lace_collar", "Lace Collar", coll=LOLITA)
def scarf_lace_collar(s):
    pt = paint(WHITE, line="#d9a0b8")
    flap = [(402, 496, "c"), (430, 488), (460, 500), (466, 524), (452, 540, "c"), (446, 548), (432, 546, "c"),
            (420, 550), (408, 540, "c")]
    s.piece([smooth(flap), smooth(mirror(flap))], pt, fills=dots(340, 490, 470, 550, 12, 2, "#f9c2d5"))
    s.path(smooth([(380, 488), (400, 494), (420, 488)], False), stroke="#f48fb1", width=6)
    _bow(s, 400, 498, 14, "#f48fb1")


@item("scarf", "scarf_lei", "Flower Lei", coll=BEACH)
def scarf_lei(s):
    from .svgkit import polyline_at
    path = [(348, 494), (360, 532), (400, 556), (440, 532), (452, 494)]
    cols = ["#f7a8c0", "#fde08a", "#ffffff", "#f9a66e", "#cdb6ef"]
    for i in range(10):
        (x, y), _ = polyline_at(path, i / 9)
        s.piece([flower(x, y, 17, 5, 0.42, i * 23)], paint(cols[i % 5]), auto_shade=False,
                fills=[(circle(x, y, 5), "#fff4c0")], outline=3)


@item("scarf", "scarf_star_pendant", "Star Pendant", coll=STARRY)
def scarf_star_pendant(s):
    s.path(smooth([(378, 488), (390, 530), (400, 552), (410, 530), (422, 488)], False), stroke="#c99a3a", width=3)
    s.piece([star(400, 566, 18, 8)], paint(GOLD, line="#c99a3a"), his=[circle(395, 560, 3)])


# ================================================================= wings

WING_ROOT = (420.0, 560.0)   # wings grow from the upper back
WING_SCALE = 1.38


def _w(pts):
    """Wing points drawn at a compact size, enlarged about the wing root."""
    return scale_about(pts, WING_ROOT[0], WING_ROOT[1], WING_SCALE)


def _mirror_d(pts_list):
    pts_list = [_w(p) for p in pts_list]
    return [smooth(p) for p in pts_list] + [smooth(mirror(p)) for p in pts_list]


def _wl(pts):
    """A wing detail line on both wings."""
    p = _w(pts)
    return [smooth(p, False), smooth(mirror(p), False)]


@item("wing", "wings_angel", "Angel Wings")
def wings_angel(s):
    import math as m
    pt = paint(WHITE, line="#9fb6d8")
    root = (430.0, 548.0)
    feathers = []
    for i in range(8):
        a = m.radians(-36 + i * 12.5)
        L = 300 - i * 20
        d = (m.cos(a), m.sin(a))
        line = [(root[0] + d[0] * 30, root[1] + d[1] * 30), (root[0] + d[0] * L, root[1] + d[1] * L)]
        feathers.append(tube(line, lambda t: 13 + 12 * m.sin(m.pi * min(1.0, t * 0.9 + 0.1)), n=8,
                             cap0="round", cap1="round"))
    # the long feathers first (lowest), each upper one overlapping the one below
    for p in reversed(feathers):
        s.piece([smooth(p), smooth(mirror(p))], pt, details=[])
    coverts = [(430, 560, "c"), (450, 480), (510, 424), (590, 400), (650, 402), (668, 428, "c"), (640, 440),
               (628, 470, "c"), (596, 470), (580, 500, "c"), (548, 496), (532, 528, "c"), (500, 524), (470, 560, "c")]
    s.piece([smooth(coverts), smooth(mirror(coverts))], pt,
            details=[smooth([(470, 500), (540, 450), (620, 424)], False),
                     smooth(mirror([(470, 500), (540, 450), (620, 424)]), False)])


@item("wing", "wings_fairy", "Fairy Wings")
def wings_fairy(s):
    up = [(428, 530, "c"), (470, 430), (540, 340), (600, 316), (624, 344), (600, 430), (530, 520)]
    lo = [(428, 560, "c"), (500, 560), (580, 600), (600, 650), (560, 690), (490, 640)]
    s.piece(_mirror_d([lo]), paint("#f3d3f0", line="#c79ac6"), details=_wl([(440, 566), (520, 610), (570, 650)]))
    s.piece(_mirror_d([up]), paint("#c9f0e6", line="#7fc3b6"),
            his=[smooth(p) for p in (_w(_oval(560, 390, 16, 34, 40)), mirror(_w(_oval(560, 390, 16, 34, 40))))],
            details=_wl([(440, 520), (520, 420), (590, 340)]) + _wl([(480, 500), (560, 440)]))


def _oval(cx, cy, rx, ry, rot):
    pts = []
    import math as m
    for i in range(12):
        a = 2 * m.pi * i / 12
        pts.append((cx + rx * m.cos(a), cy + ry * m.sin(a)))
    return rotate_about(pts, cx, cy, rot)


@item("wing", "wings_bat", "Bat Wings")
def wings_bat(s):
    pts = [(430, 540, "c"), (480, 470), (560, 420), (650, 380, "c"), (660, 450), (680, 520, "c"), (640, 510),
           (610, 540, "c"), (580, 530), (550, 570, "c"), (520, 560), (470, 600, "c")]
    s.piece(_mirror_d([pts]), paint("#9c86c9"),
            details=_wl([(450, 540), (560, 430), (650, 384)]) + _wl([(520, 480), (610, 538)]) + _wl([(500, 500), (550, 566)]))


@item("wing", "wings_heart", "Heart Wings")
def wings_heart(s):
    d1 = heart(628, 470, 118, 64)
    d2 = heart(172, 470, 118, -64)
    s.piece([d1, d2], paint("#f9b5c8"), fills=[(heart(636, 466, 74, 64), "#fbd3e0"), (heart(164, 466, 74, -64), "#fbd3e0")],
            his=[ellipse(676, 430, 18, 10, 60), ellipse(124, 430, 18, 10, -60)])


@item("wing", "wings_dragon", "Dragon Wings")
def wings_dragon(s):
    pts = [(430, 540, "c"), (470, 450), (540, 380), (610, 340, "c"), (600, 400), (640, 420, "c"), (610, 460),
           (650, 490, "c"), (600, 510), (620, 560, "c"), (560, 550), (540, 600, "c"), (500, 570), (460, 600, "c")]
    s.piece(_mirror_d([pts]), paint("#a9dcb8"),
            details=_wl([(450, 540), (530, 420), (606, 346)]) + _wl([(500, 500), (630, 424)]) + _wl([(490, 530), (610, 556)]))


@item("wing", "wings_crystal", "Crystal Wings", coll=REWARD)
def wings_crystal(s):
    up = [(430, 540, "c"), (500, 420, "c"), (600, 330, "c"), (640, 380, "c"), (620, 470, "c"), (540, 540, "c")]
    lo = [(430, 560, "c"), (560, 570, "c"), (610, 640, "c"), (560, 680, "c"), (480, 620, "c")]
    s.piece(_mirror_d([lo]), paint("#e6dcfb", line="#a99bd8"),
            details=[poly(_w([(430, 560), (560, 620), (610, 640)]), False), poly(mirror(_w([(430, 560), (560, 620), (610, 640)])), False)])
    s.piece(_mirror_d([up]), paint("#cfe6fb", line="#8ab2dc"),
            his=[poly(_w([(520, 430), (600, 340), (560, 440)])), poly(mirror(_w([(520, 430), (600, 340), (560, 440)])))],
            details=[poly(_w([(430, 540), (600, 330)]), False), poly(mirror(_w([(430, 540), (600, 330)])), False),
                     poly(_w([(500, 420), (620, 470)]), False), poly(mirror(_w([(500, 420), (620, 470)])), False)])
    for x, y in ((690, 300), (110, 300), (720, 640), (80, 640)):
        s.path(sparkle(x, y, 14), fill="#ffffff", stroke="#8ab2dc", width=1.5)


@item("wing", "wings_star", "Star Wings", coll=REWARD)
def wings_star(s):
    big = star_pts(612, 420, 130, 66, 5, -100)
    small = star_pts(574, 640, 78, 40, 5, -76)
    shapes = [smooth(p, True, 0.35) for p in (big, small, mirror(big), mirror(small))]
    s.piece(shapes, paint("#fde08a", line="#d6a83a"),
            fills=[(star(612, 420, 70, 35, rot=-100), "#fff4c0"), (star(188, 420, 70, 35, rot=-80), "#fff4c0")])


@item("wing", "wings_butterfly", "Butterfly", coll=FAIRY)
def wings_butterfly(s):
    up = [(428, 530, "c"), (460, 420), (540, 330), (630, 310), (670, 360), (640, 450), (560, 520)]
    lo = [(428, 556, "c"), (520, 560), (600, 600), (620, 660), (570, 700), (500, 670), (460, 610)]
    def spots(pts_fn):
        out = []
        for p, r, col in pts_fn:
            (x, y), = _w([p])
            out += [(circle(x, y, r), col), (circle(2 * CX - x, y, r), col)]
        return out
    s.piece(_mirror_d([lo]), paint("#f9c6a8"), fills=spots([((566, 640), 24, "#fff4c0"), ((520, 600), 10, WHITE)]))
    s.piece(_mirror_d([up]), paint("#f9b5d0"),
            fills=spots([((590, 396), 44, "#cdb6ef"), ((596, 396), 18, "#fff4c0"), ((520, 470), 12, WHITE),
                         ((640, 350), 8, WHITE), ((500, 400), 8, WHITE)]),
            details=_wl([(440, 520), (540, 420), (620, 340)]))


# ================================================================= purses

def _handle(s, x0, y0, x1, y1, lift, col):
    line = darker(col, 0.36, 0.18)
    d = smooth([(x0, y0), ((x0 + x1) / 2, min(y0, y1) - lift), (x1, y1)], False)
    s.path(d, stroke=line, width=11)
    s.path(d, stroke=col, width=5)


HX, HY = HAND          # right hand (artboard right); the left hand is its mirror


@item("purse", "purse_heart", "Heart Bag")
def purse_heart(s):
    col = "#f58ea8"
    _handle(s, HX - 22, 736, HX + 22, 736, 70, col)
    s.piece([heart(HX + 2, 752, 34)], paint(col), his=[ellipse(HX - 12, 738, 8, 5, -30)],
            details=[smooth([(HX - 20, 744), (HX + 2, 752), (HX + 24, 744)], False)])
    s.piece([circle(HX + 2, 750, 5)], paint(GOLD), auto_shade=False, outline=2)


@item("purse", "purse_crossbody", "Satchel")
def purse_crossbody(s):
    col = "#c99a7e"
    strap = smooth([(352, 496), (404, 560), (452, 630)], False)
    s.path(strap, stroke=darker(col, 0.36, 0.18), width=12)
    s.path(strap, stroke=col, width=6)
    s.piece([rect(428, 626, 76, 58, 12)], paint(col))
    s.piece([smooth([(428, 634, "c"), (504, 634, "c"), (504, 656), (466, 666), (428, 656)])], paint("#e1b89c"),
            auto_shade=False)
    s.piece([circle(466, 660, 5)], paint(GOLD), auto_shade=False, outline=2)


@item("purse", "purse_tote", "Canvas Tote")
def purse_tote(s):
    x = 2 * CX - HX
    col = "#fff0d2"
    _handle(s, x - 24, 716, x + 8, 716, 44, "#f7a8c0")
    s.piece([smooth([(x - 40, 712, "c"), (x + 22, 712, "c"), (x + 30, 790, "c"), (x - 48, 790, "c")])],
            paint(col, line="#c9ab8f"), fills=[(heart(x - 9, 752, 14), "#f7a8c0")])


@item("purse", "purse_basket", "Picnic Basket")
def purse_basket(s):
    col = "#e7b48e"
    _handle(s, HX - 30, 730, HX + 30, 730, 60, col)
    body = smooth([(HX - 42, 728, "c"), (HX + 42, 728, "c"), (HX + 34, 782, "c"), (HX - 34, 782, "c")])
    s.piece([body], paint(col), fills=gingham(HX - 50, 720, HX + 50, 740, 8, "#f27f8f", 0.6) +
            [(rect(HX - 50, 722, 100, 4), "#fffaf8")],
            details=[smooth([(HX - 38, 750 + k * 10), (HX + 38, 750 + k * 10)], False) for k in range(3)])


@item("purse", "purse_bunny_bag", "Bunny Bag")
def purse_bunny_bag(s):
    strap = smooth([(352, 496), (404, 560), (452, 626)], False)
    s.path(strap, stroke="#d48aa3", width=11)
    s.path(strap, stroke="#f9c6d6", width=5)
    pt = paint(WHITE, line="#c9a9c4")
    s.piece([ellipse(452, 606, 9, 22, -12), ellipse(478, 606, 9, 22, 12)], pt,
            fills=[(ellipse(452, 608, 4, 14, -12), "#f9c6d6"), (ellipse(478, 608, 4, 14, 12), "#f9c6d6")])
    s.piece([circle(465, 650, 32)], pt)
    s.path(circle(455, 646, 3), fill="#5b4660")
    s.path(circle(475, 646, 3), fill="#5b4660")
    s.path(ellipse(465, 655, 4, 3), fill="#f48fb1")
    s.path(ellipse(448, 660, 6, 3.5), fill="#f9c6d6")
    s.path(ellipse(482, 660, 6, 3.5), fill="#f9c6d6")


@item("purse", "purse_balloon", "Heart Balloon", coll=REWARD)
def purse_balloon(s):
    s.path(smooth([(HX + 4, HY - 8), (HX + 60, 560), (HX + 90, 470)], False), stroke="#a79cab", width=3)
    s.piece([heart(HX + 98, 420, 52)], paint("#f58ea8"), his=[ellipse(HX + 76, 396, 12, 8, -30)])
    s.piece([poly([(HX + 92, 464), (HX + 100, 464), (HX + 96, 472)])], paint("#f58ea8"), auto_shade=False, outline=2)


@item("purse", "purse_parasol", "Lace Parasol", coll=LOLITA)
def purse_parasol(s):
    s.path(smooth([(HX + 2, HY + 10), (640, 430)], False), stroke="#b08a9e", width=7)
    scal = []
    for i in range(5, 0, -1):
        scal += [(520 + i * 48 - 24, 466), (520 + (i - 1) * 48, 450, "c")]
    d = smooth([(520, 450, "c"), (540, 380), (590, 338), (640, 326), (690, 338), (740, 380), (760, 450, "c")] + scal[:-1])
    s.piece([d], paint(WHITE, line="#d9a0b8"), fills=dots(520, 330, 760, 450, 18, 2.4, "#f9c2d5"),
            details=[smooth([(640, 330), (600, 380), (568, 452)], False), smooth([(640, 330), (640, 452)], False),
                     smooth([(640, 330), (680, 380), (712, 452)], False)])
    s.piece([circle(640, 322, 7)], paint("#f48fb1"), auto_shade=False)
    _bow(s, 640, 454, 14, "#f48fb1")


@item("purse", "purse_beach_tote", "Beach Tote", coll=BEACH)
def purse_beach_tote(s):
    x = 2 * CX - HX
    _handle(s, x - 28, 716, x + 10, 716, 46, "#f27f8f")
    s.piece([smooth([(x - 46, 712, "c"), (x + 28, 712, "c"), (x + 36, 796, "c"), (x - 54, 796, "c")])],
            paint(WHITE, line="#7fb0c9"), fills=hstripes(720, 800, 20, 10, "#8fd6d9", x - 60, x + 40))
    s.piece([ellipse(x - 36, 710, 14, 9, -20)], paint("#fde08a"), auto_shade=False)


@item("purse", "purse_flower_wand", "Flower Wand", coll=FAIRY)
def purse_flower_wand(s):
    s.path(smooth([(HX - 6, HY + 22), (HX + 36, 590)], False), stroke="#8fc48a", width=8)
    s.path(smooth([(HX - 6, HY + 22), (HX + 36, 590)], False), stroke="#b5e0a8", width=3.5)
    s.piece([flower(HX + 42, 572, 28, 5, 0.4, 10)], paint("#f9b5d0"), fills=[(circle(HX + 42, 572, 9), "#fde08a")])
    for x, y in ((HX + 84, 548), (HX + 10, 540), (HX + 76, 610)):
        s.path(sparkle(x, y, 9), fill="#fff1a8")


@item("purse", "purse_star_wand", "Star Wand", coll=STARRY)
def purse_star_wand(s):
    s.path(smooth([(HX - 6, HY + 22), (HX + 36, 590)], False), stroke="#9a86d2", width=8)
    s.path(smooth([(HX - 6, HY + 22), (HX + 36, 590)], False), stroke="#cdb6ef", width=3.5)
    s.piece([star(HX + 42, 570, 32, 15, rot=-80)], paint("#fde08a"), his=[circle(HX + 34, 560, 5)])
    for x, y in ((HX + 86, 540), (HX + 6, 536), (HX + 84, 612)):
        s.path(sparkle(x, y, 9), fill="#ffffff", stroke="#cdb6ef", width=1.5)


@item("purse", "purse_candy_bag", "Candy Bag", coll=CANDY)
def purse_candy_bag(s):
    _handle(s, HX - 20, 734, HX + 20, 734, 60, "#f9a9c6")
    s.piece([smooth([(HX - 40, 744, "c"), (HX - 62, 724), (HX - 64, 770, "c")]),
             smooth([(HX + 40, 744, "c"), (HX + 62, 724), (HX + 64, 770, "c")])], paint("#f9a9c6"))
    s.piece([ellipse(HX, 750, 42, 30)], paint("#9fdcef"),
            fills=[(poly([(HX - 40, 780), (HX - 20, 720), (HX - 8, 720), (HX - 28, 780)]), WHITE),
                   (poly([(HX + 4, 780), (HX + 24, 720), (HX + 36, 720), (HX + 16, 780)]), WHITE)])


# ================================================================= hair clips (over the front hair)

CLIP_R = (506.0, 244.0)   # on the hair above the right temple
CLIP_L = (294.0, 244.0)


@item("hairDeco", "hd_star_clips", "Star Clips")
def hd_star_clips(s):
    for x, y, r in ((CLIP_R[0], CLIP_R[1], 18), (CLIP_R[0] + 14, CLIP_R[1] + 36, 13)):
        s.piece([star(x, y, r, r * 0.48, rot=-80)], paint("#fde08a"), his=[circle(x - 4, y - 4, 3)])


@item("hairDeco", "hd_bow_clip", "Ribbon Clip")
def hd_bow_clip(s):
    _bow(s, CLIP_R[0], CLIP_R[1], 30, "#f48fb1")


@item("hairDeco", "hd_heart_clips", "Heart Clips")
def hd_heart_clips(s):
    for x, y in (CLIP_L, (CLIP_L[0] - 12, CLIP_L[1] + 34)):
        s.piece([heart(x, y, 14, -20)], paint("#f58ea8"), his=[circle(x - 5, y - 5, 2.5)])


@item("hairDeco", "hd_flower_pin", "Flower Pin")
def hd_flower_pin(s):
    x, y = CLIP_R
    s.piece([ellipse(x - 22, y + 20, 16, 8, 40), ellipse(x + 24, y + 16, 16, 8, -30)], paint("#a9dba0"), auto_shade=False)
    s.piece([flower(x, y, 28, 5, 0.38)], paint(WHITE, line="#e090a8"), fills=[(circle(x, y, 9), "#fde08a")])


@item("hairDeco", "hd_hair_pins", "Pearl Pins")
def hd_hair_pins(s):
    for k in range(3):
        x, y = CLIP_L[0] + k * 18, CLIP_L[1] - 10 + k * 14
        s.path(smooth([(x - 20, y + 10), (x + 20, y - 10)], False), stroke="#c99a3a", width=4)
        s.piece([circle(x - 20, y + 10, 7)], paint("#fbf4ef", line="#c9b2c0"), his=[circle(x - 22, y + 8, 2)],
                auto_shade=False)


@item("hairDeco", "hd_shell", "Seashell Clip", coll=BEACH)
def hd_shell(s):
    x, y = CLIP_R
    d = smooth([(x - 26, y + 12, "c"), (x - 24, y - 12), (x, y - 26), (x + 24, y - 12), (x + 26, y + 12, "c"),
                (x + 8, y + 20), (x, y + 26, "c"), (x - 8, y + 20)])
    s.piece([d], paint("#fbd0c0"), details=[smooth([(x, y + 22), (x + dx, y - 18)], False) for dx in (-18, -8, 8, 18)])


@item("hairDeco", "hd_candy", "Candy Clips", coll=CANDY)
def hd_candy(s):
    for (x, y), col in ((CLIP_R, "#f9a9c6"), ((CLIP_R[0] + 16, CLIP_R[1] + 40), "#9fdcef")):
        s.piece([poly([(x - 26, y - 10), (x - 12, y), (x - 26, y + 10)]), poly([(x + 26, y - 10), (x + 12, y), (x + 26, y + 10)])],
                paint(col), auto_shade=False, outline=3)
        s.piece([circle(x, y, 13)], paint(col), fills=[(poly([(x - 14, y + 6), (x + 6, y - 14), (x + 14, y - 6), (x - 6, y + 14)]), WHITE)])


# ================================================================= families
# Hats, scarves, wings, purses and clips built from one description each; every row is its own shape.

from .registry import FREE, BLOSSOM, OCEAN, AUTUMN, SPRING  # noqa: E402

_BAND = [(236, 300, "c"), (250, 230), (310, 186), (400, 170), (490, 186), (550, 230), (564, 300, "c"),
         (552, 300, "c"), (538, 236), (480, 196), (400, 182), (320, 196), (262, 236), (248, 300, "c")]


def _deco(s, kind, x, y, col, r=20.0):
    if kind == "bow":
        _bow(s, x, y, r * 1.3, col)
    elif kind == "flower":
        s.piece([flower(x, y, r, 5, 0.4)], paint(col), fills=[(circle(x, y, r * 0.32), "#fde08a")])
    elif kind == "star":
        s.piece([star(x, y, r, r * 0.48)], paint(col), his=[circle(x - 4, y - 4, 3)])
    elif kind == "heart":
        s.piece([heart(x, y, r * 0.9)], paint(col), his=[circle(x - 5, y - 5, 3)])
    elif kind == "pompom":
        s.piece([_fluffy(x, y, r)], paint(col))
    elif kind == "leaf":
        s.piece([smooth([(x - r, y + r * 0.6, "c"), (x - r * 0.6, y - r * 0.5), (x + r * 0.5, y - r, "c"),
                         (x + r * 0.6, y + r * 0.2)])], paint(col),
                details=[smooth([(x - r * 0.8, y + r * 0.5), (x + r * 0.3, y - r * 0.6)], False)])
    elif kind == "shell":
        s.piece([smooth([(x - r, y + r * 0.5, "c"), (x - r * 0.9, y - r * 0.5), (x, y - r), (x + r * 0.9, y - r * 0.5),
                         (x + r, y + r * 0.5, "c"), (x, y + r, "c")])], paint(col),
                details=[smooth([(x, y + r * 0.9), (x + dx * r, y - r * 0.7)], False) for dx in (-0.6, 0, 0.6)])


def _brim_hat(s, col, top=128.0, half=168.0, base=238.0, brim=(0, 0), brim_y=240.0, band=None, deco=None,
              deco_col=WHITE, dent=False, tall=0.0, droop=0.0):
    pt = paint(col)
    if brim[0]:
        rx, ry = brim
        pts = [(400 - rx, brim_y + droop, "c"), (400 - rx * 0.7, brim_y - ry * 0.7), (400, brim_y - ry),
               (400 + rx * 0.7, brim_y - ry * 0.7), (400 + rx, brim_y + droop, "c"), (400 + rx * 0.6, brim_y + ry),
               (400, brim_y + ry * 1.1), (400 - rx * 0.6, brim_y + ry)]
        s.piece([smooth(pts)], pt, details=[smooth([(400 - rx * 0.8, brim_y + 6), (400, brim_y + ry * 0.6),
                                                   (400 + rx * 0.8, brim_y + 6)], False)])
    if tall:
        crown = smooth([(400 - half, base, "c"), (400 - half * 0.9, base - tall, "c"), (400 + half * 0.9, base - tall, "c"),
                        (400 + half, base, "c"), (400, base + 10)])
    else:
        crown = _crown_dome(base, top, half)
    details = [smooth([(400, top + 14), (400 + (8 if dent else 0), top + 40), (400, top + 60)], False)] if dent else []
    fills = [(rect(200, base - 30, 400, 22), band)] if band else []
    s.piece([crown], pt, fills=fills, details=details)
    if deco == "pompom":
        _deco(s, deco, 400, top - 4, deco_col, 24)
    elif deco == "stem":
        s.piece([smooth([(394, top + 6, "c"), (396, top - 24), (412, top - 34, "c"), (408, top - 20), (406, top + 6, "c")])],
                paint(darker(col, 0.3)))
        _deco(s, "leaf", 428, top - 22, deco_col, 18)
    elif deco:
        _deco(s, deco, 400 + half * 0.62, base - 22, deco_col)


def _headband(s, col, deco=None, deco_col=None, ears=None, knot=False):
    pt = paint(col)
    s.piece([smooth(_BAND)], pt)
    if ears == "bear":
        for sd in (1, -1):
            x = 400 + sd * 118
            s.piece([circle(x, 196, 34)], pt, fills=[(circle(x, 198, 17), lighter(col, 0.5))])
    elif ears == "fox":
        for sd in (1, -1):
            ear = [(436, 194, "c"), (466, 110), (484, 70, "c"), (512, 120), (540, 210, "c")]
            inner = [(456, 190, "c"), (476, 128), (484, 100, "c"), (502, 136), (520, 196, "c")]
            if sd < 0:
                ear, inner = mirror(ear), mirror(inner)
            s.piece([smooth(ear)], pt, fills=[(smooth(inner), WHITE)])
    elif ears == "horns":
        for sd in (1, -1):
            h = [(446, 190, "c"), (462, 140), (486, 112, "c"), (478, 150), (476, 192, "c")]
            s.piece([smooth(h if sd > 0 else mirror(h))], paint(lighter(col, 0.4)))
    if knot:
        s.piece([smooth([(372, 176, "c"), (400, 150), (428, 176, "c"), (400, 192)])], pt)
        s.piece([ellipse(372, 160, 22, 14, -30), ellipse(428, 160, 22, 14, 30)], pt)
    if deco:
        _deco(s, deco, 492, 184, deco_col or lighter(col, 0.5), 24)


_HATS = [
    ("hat_bucket", "Bucket Hat", FREE, "#a9d3b0", "brim", dict(top=136, half=150, base=236, brim=(186, 24),
                                                                brim_y=246, droop=14)),
    ("hat_cloche", "Cloche", FREE, "#cfb9ee", "brim", dict(top=130, half=166, base=262, brim=(176, 16), brim_y=262,
                                                           droop=10, band="#f7a8c0", deco="flower", deco_col="#fffaf8")),
    ("hat_boater", "Boater", FREE, "#fff2dc", "brim", dict(tall=86, half=128, base=226, brim=(214, 22), brim_y=232,
                                                           band="#93b3de")),
    ("hat_fedora", "Fedora", FREE, "#9aa4de", "brim", dict(top=120, half=142, base=230, brim=(200, 26), brim_y=238,
                                                           band="#5e5a78", dent=True)),
    ("hat_top", "Top Hat", REWARD, "#5e5a78", "brim", dict(tall=150, half=104, base=214, brim=(160, 16), brim_y=220,
                                                           band="#f48fb1", deco="heart", deco_col="#f48fb1")),
    ("hat_bowler", "Bowler", FREE, "#c99a7e", "brim", dict(top=110, half=138, base=226, brim=(170, 14), brim_y=230,
                                                           band="#8f6655")),
    ("hat_pom_beret", "Pom Beret", FREE, "#f7a094", "brim", dict(top=124, half=190, base=224, deco="pompom",
                                                                 deco_col="#fffaf8")),
    ("hat_sun_visor", "Sun Visor", FREE, "#fde08a", "brim", dict(tall=30, half=166, base=262, brim=(150, 26),
                                                                 brim_y=270)),
    ("hat_flower_band", "Flower Band", FREE, "#a9d3b0", "band", dict(deco="flower", deco_col="#f9c3d3")),
    ("hat_bow_band", "Bow Headband", FREE, "#f48fb1", "band", dict(deco="bow", deco_col="#f9c3d3")),
    ("hat_knot_band", "Knot Band", FREE, "#a9d5f2", "band", dict(knot=True)),
    ("hat_bear_ears", "Bear Ears", FREE, "#c99a7e", "band", dict(ears="bear")),
    ("hat_fox_ears", "Fox Ears", REWARD, "#f7a094", "band", dict(ears="fox")),
    ("hat_horns", "Little Horns", FREE, "#cfb9ee", "band", dict(ears="horns", deco="star", deco_col="#fde08a")),
    ("hat_sakura", "Sakura Band", BLOSSOM, "#fbd3e0", "band", dict(deco="flower", deco_col="#f48fb1", knot=True)),
    ("hat_shell", "Shell Tiara", OCEAN, "#93c9d8", "band", dict(deco="shell", deco_col="#fbd0c0")),
    ("hat_autumn", "Acorn Cap", AUTUMN, "#c99a7e", "brim", dict(top=118, half=174, base=246, band="#a8683f",
                                                                deco="stem", deco_col="#f6cf6a")),
]
for _fn, _name, _coll, _col, _kind, _cut in _HATS:
    _draw = _brim_hat if _kind == "brim" else _headband
    # ears stand out of a band tucked under the fringe; a plain band sits over the hair like any hat
    item("hat", _fn, _name, _coll, order=BEHIND_FRONT_HAIR if "ears" in _cut else 0)(
        (lambda d, col, cut: lambda s: d(s, col, **cut))(_draw, _col, _cut))


def _neck(s, col, kind, charm=None, charm_col=None):
    s.main_fill = col   # the designed colour, though a chain is drawn as lines before its charm
    pt = paint(col)
    if kind == "choker":
        s.path(smooth([(378, 470), (400, 478), (422, 470)], False), stroke=pt.line, width=12)
        s.path(smooth([(378, 470), (400, 478), (422, 470)], False), stroke=pt.fill, width=7)
        cy = 486
    elif kind == "chain":
        s.path(smooth([(374, 488), (400, 530), (426, 488)], False), stroke=pt.line, width=5)
        s.path(smooth([(374, 488), (400, 530), (426, 488)], False), stroke=pt.fill, width=2.5)
        cy = 538
    elif kind == "cowl":
        s.piece([_wrap(474, 54, 70, 10)], pt, details=[smooth([(340, 500), (400, 520), (460, 500)], False),
                                                       smooth([(350, 516), (400, 536), (450, 516)], False)])
        cy = None
    elif kind == "long":
        for x0 in (424, 440):
            tail = smooth([(x0 - 12, 508, "c"), (x0 + 14, 508, "c"), (x0 + 16, 640, "c"), (x0 - 14, 640, "c")])
            s.piece([tail], pt, details=[smooth([(x0 - 10 + i * 6, 640), (x0 - 10 + i * 6, 656)], False)
                                          for i in range(5)])
        s.piece([_wrap(482, 36, 58, 6)], pt)
        cy = None
    elif kind == "tie":
        s.piece([smooth([(392, 490, "c"), (408, 490, "c"), (406, 502, "c"), (394, 502, "c")]),
                 smooth([(394, 502, "c"), (406, 502, "c"), (414, 580, "c"), (400, 596, "c"), (386, 580, "c")])], pt,
                details=[smooth([(392, 530), (410, 524)], False)])
        cy = None
    elif kind == "kerchief":
        tri = smooth(sym([(400, 486), (440, 480, "c"), (462, 494, "c"), (430, 530), (400, 566, "c")]))
        s.piece([tri], pt, details=[smooth([(380, 500), (400, 540), (420, 500)], False)])
        cy = None
    elif kind == "ruff":
        s.piece([_ruffle_band(352, 448, 488, 22, 7)], pt)
        cy = None
    if charm and cy:
        _deco(s, charm, 400, cy + 6, charm_col or lighter(col, 0.5), 12)


_SCARVES = [
    ("scarf_velvet_choker", "Velvet Choker", FREE, "#5e5a78", dict(kind="choker", charm="star", charm_col="#fde08a")),
    ("scarf_moon_chain", "Flower Chain", FREE, "#f6cf6a", dict(kind="chain", charm="flower", charm_col="#f9c3d3")),
    ("scarf_cowl", "Snood", FREE, "#cfb9ee", dict(kind="cowl")),
    ("scarf_long", "Long Scarf", FREE, "#a9d3b0", dict(kind="long")),
    ("scarf_necktie", "Necktie", FREE, "#93b3de", dict(kind="tie")),
    ("scarf_kerchief", "Neckerchief", FREE, "#f7a094", dict(kind="kerchief")),
    ("scarf_ruff", "Frill Collar", REWARD, "#fff2dc", dict(kind="ruff")),
    ("scarf_heart_chain", "Heart Locket", FREE, "#f6cf6a", dict(kind="chain", charm="heart", charm_col="#f48fb1")),
    ("scarf_shell", "Shell Choker", BEACH, "#93c9d8", dict(kind="choker", charm="shell", charm_col="#fbd0c0")),
    ("scarf_autumn", "Plaid Snood", AUTUMN, "#e88d5a", dict(kind="cowl")),
]
for _fn, _name, _coll, _col, _cut in _SCARVES:
    item("scarf", _fn, _name, _coll)((lambda col, cut: lambda s: _neck(s, col, **cut))(_col, _cut))


def _wing_pair(s, col, upper, lower=None, spots=0, line=None, veins=True):
    """Two lobes per side from the wing root: `upper` and `lower` are (reach, lift, width) of each lobe."""
    import math as m

    def lobe(reach, lift, width):
        a = m.radians(-lift)
        tip = (430 + reach * m.cos(a), 548 + reach * m.sin(a))
        nx, ny = -m.sin(a), m.cos(a)
        mid = (430 + reach * 0.55 * m.cos(a), 548 + reach * 0.55 * m.sin(a))
        return [(430, 548, "c"), (mid[0] - nx * width, mid[1] - ny * width), tip,
                (mid[0] + nx * width, mid[1] + ny * width)]
    pts = [_w(lobe(*upper))] + ([_w(lobe(*lower))] if lower else [])
    pt = paint(col, line=line) if line else paint(col)
    shapes = [smooth(p) for p in pts] + [smooth(mirror(p)) for p in pts]
    fills = []
    for p in pts:
        for k in range(spots):
            tip = p[2]
            x, y = lerp(430, tip[0], 0.55 + 0.18 * k), lerp(548, tip[1], 0.55 + 0.18 * k)
            fills += [(circle(x, y, 10 - 2 * k), lighter(col, 0.6)), (circle(2 * CX - x, y, 10 - 2 * k), lighter(col, 0.6))]
    details = []
    if veins:
        for p in pts:
            tip = p[2]
            details += [smooth([(436, 550), (lerp(430, tip[0], 0.8), lerp(548, tip[1], 0.8))], False),
                        smooth([(2 * CX - 436, 550), (2 * CX - lerp(430, tip[0], 0.8), lerp(548, tip[1], 0.8))], False)]
    s.piece(shapes, pt, fills=fills, details=details)


_WINGS = [
    ("wings_dragonfly", "Dragonfly", FREE, "#b5e6cd", dict(upper=(230, 16, 30), lower=(210, -12, 26))),
    ("wings_moth", "Moth Wings", FREE, "#fff2dc", dict(upper=(190, 28, 66), lower=(150, -34, 52), spots=2)),
    ("wings_sprite", "Sprite Wings", FREE, "#a9d5f2", dict(upper=(230, 34, 52))),
    ("wings_petal", "Petal Wings", FREE, "#f9c3d3", dict(upper=(180, 26, 62), lower=(160, -24, 58), veins=False)),
    ("wings_leaf", "Leafy Wings", REWARD, "#a9d3b0", dict(upper=(220, 30, 44), lower=(180, -6, 36))),
    ("wings_pixie", "Pixie Wings", FREE, "#cfb9ee", dict(upper=(210, 44, 38), lower=(170, 4, 32), spots=1)),
    ("wings_sakura", "Sakura Wings", BLOSSOM, "#fbd3e0", dict(upper=(200, 32, 56), lower=(170, -16, 50), spots=2)),
    ("wings_fin", "Fin Wings", OCEAN, "#93c9d8", dict(upper=(220, 12, 44), lower=(190, -28, 40))),
]
for _fn, _name, _coll, _col, _cut in _WINGS:
    item("wing", _fn, _name, _coll)((lambda col, cut: lambda s: _wing_pair(s, col, **cut))(_col, _cut))


def _bag(s, col, shape="box", w=70, h=56, handle="top", lift=56, flap=False, deco=None, deco_col=None, left=False):
    x = HX if not left else 2 * CX - HX
    top = {"top": 722, "cross": 628}.get(handle, 672)   # a bag without a handle is held in the hand
    pt = paint(col)
    if handle == "top":
        _handle(s, x - w * 0.3, top + 4, x + w * 0.3, top + 4, lift, col)
    elif handle == "cross":
        strap = smooth([(352, 496), (404, 560), (x - 10, top + 2)], False)
        s.path(strap, stroke=pt.line, width=11)
        s.path(strap, stroke=pt.fill, width=5)
    if shape == "box":
        d = rect(x - w / 2, top, w, h, 10)
    elif shape == "round":
        d = circle(x, top + h / 2, h / 2)
    elif shape == "bucket":
        d = smooth([(x - w / 2, top, "c"), (x + w / 2, top, "c"), (x + w * 0.4, top + h, "c"), (x - w * 0.4, top + h, "c")])
    elif shape == "half":
        d = smooth([(x - w / 2, top, "c"), (x + w / 2, top, "c"), (x + w * 0.42, top + h * 0.6), (x, top + h),
                    (x - w * 0.42, top + h * 0.6)])
    s.piece([d], pt, his=[ellipse(x - w * 0.25, top + h * 0.28, w * 0.1, h * 0.07, -30)])
    if flap:
        s.piece([smooth([(x - w / 2, top, "c"), (x + w / 2, top, "c"), (x + w / 2, top + h * 0.3), (x, top + h * 0.5),
                         (x - w / 2, top + h * 0.3)])], pt, auto_shade=False)
        s.piece([circle(x, top + h * 0.46, 5)], paint(GOLD), auto_shade=False, outline=2)
    if deco:
        _deco(s, deco, x, top + h * 0.55, deco_col or lighter(col, 0.55), 12)


_PURSES = [
    ("purse_box", "Box Bag", FREE, "#93b3de", dict(shape="box", flap=True)),
    ("purse_round", "Round Bag", FREE, "#fde08a", dict(shape="round", w=64, h=64, deco="flower", deco_col="#fffaf8")),
    ("purse_bucket", "Bucket Bag", FREE, "#a9d3b0", dict(shape="bucket", w=66, h=70, lift=70)),
    ("purse_clutch", "Clutch", FREE, "#f48fb1", dict(shape="box", w=78, h=40, handle="none", flap=True)),
    ("purse_mini_cross", "Mini Pouch", FREE, "#cfb9ee", dict(shape="half", w=60, h=50, handle="cross", deco="heart",
                                                             deco_col="#f9c3d3")),
    ("purse_star", "Star Pouch", FREE, "#7f86d6", dict(shape="round", w=56, h=56, handle="cross", deco="star",
                                                         deco_col="#fde08a")),
    ("purse_tote_left", "Market Tote", FREE, "#fff2dc", dict(shape="bucket", w=72, h=78, lift=46, left=True,
                                                            deco="leaf", deco_col="#a9d3b0")),
    ("purse_sakura", "Sakura Bag", SPRING, "#fbd3e0", dict(shape="half", w=70, h=56, deco="flower",
                                                            deco_col="#f48fb1")),
    ("purse_shell", "Shell Purse", OCEAN, "#fbd0c0", dict(shape="half", w=74, h=54, deco="shell",
                                                          deco_col="#fff2dc")),
    ("purse_acorn", "Acorn Bag", FREE, "#c99a7e", dict(shape="round", w=62, h=62, flap=True)),
]
for _fn, _name, _coll, _col, _cut in _PURSES:
    item("purse", _fn, _name, _coll)((lambda col, cut: lambda s: _bag(s, col, **cut))(_col, _cut))


def _clips(s, kind, col):
    x, y = CLIP_R
    if kind == "bars":
        for k in range(3):
            s.piece([rect(x - 24 + k * 6, y - 18 + k * 18, 46, 10, 5)], paint(col), auto_shade=False, outline=2.5)
    elif kind == "butterfly":
        s.piece([ellipse(x - 14, y - 8, 16, 12, -30), ellipse(x + 14, y - 8, 16, 12, 30),
                 ellipse(x - 10, y + 10, 11, 9, 30), ellipse(x + 10, y + 10, 11, 9, -30)], paint(col))
        s.piece([ellipse(x, y, 4, 14)], paint(darker(col, 0.3)), auto_shade=False, outline=2)
    elif kind == "double_bow":
        _bow(s, x, y, 20, col, tails=False)
        _bow(s, CLIP_L[0], CLIP_L[1], 20, col, tails=False)


for _fn, _name, _coll, _kind, _col in [
    ("hd_bar_clips", "Bar Clips", FREE, "bars", "#f6cf6a"),
    ("hd_butterfly", "Butterfly Pin", FREE, "butterfly", "#a9d5f2"),
    ("hd_twin_bows", "Twin Bows", REWARD, "double_bow", "#f48fb1"),
    ("hd_sakura", "Sakura Pins", SPRING, "butterfly", "#fbd3e0"),
]:
    item("hairDeco", _fn, _name, _coll)((lambda k, c: lambda s: _clips(s, k, c))(_kind, _col))

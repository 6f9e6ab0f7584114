"""Face decorations: the general face slot and its six sub-slots."""

import math

from .svgkit import (paint, smooth, poly, ellipse, circle, rect, heart, star, star_pts, sparkle, flower, lerp,
                     darker)
from .anatomy import CX, EYE_Y, EYE_DX, NOSE, MOUTH, CHEEK_DX, CHEEK_Y, mirror
from .registry import item, REWARD, LOLITA, WINTER, BEACH, FAIRY, STARRY, CANDY

WHITE = "#fffaf8"
EYE_R, EYE_L = (CX + EYE_DX, EYE_Y), (CX - EYE_DX, EYE_Y)
CHEEK_R, CHEEK_L = (CX + CHEEK_DX, CHEEK_Y), (CX - CHEEK_DX, CHEEK_Y)
BETWEEN_BROWS = (400.0, 322.0)


def _cheeks():
    return (CHEEK_R, CHEEK_L)


# ---------------------------------------------------------------- face_deco

@item("face_deco", "fd_beauty_mark", "Beauty Mark")
def fd_beauty_mark(s):
    s.path(circle(446, 440, 4.2), fill="#6e4a4e")


@item("face_deco", "fd_bandage", "Cheek Bandage")
def fd_bandage(s):
    x, y = CHEEK_L[0] + 6, CHEEK_L[1] - 4
    s.piece([rect(x - 22, y - 9, 44, 18, 9)], paint("#fbe3c8", line="#d8b08a"), auto_shade=False, outline=2.6,
            fills=[(rect(x - 8, y - 9, 16, 18), "#f6d2ae")])


@item("face_deco", "fd_whiskers", "Whiskers")
def fd_whiskers(s):
    for sd in (1, -1):
        for dy, ang in ((-6, -8), (4, 0), (14, 8)):
            x0 = 400 + sd * 70
            pts = [(x0, 398 + dy), (x0 + sd * 40, 398 + dy + ang)]
            s.path(smooth(pts, False), stroke="#8c6a7a", width=3)


@item("face_deco", "fd_heart_paint", "Heart Paint")
def fd_heart_paint(s):
    x, y = EYE_R[0] + 22, EYE_R[1] + 42
    s.piece([heart(x, y, 13, 12)], paint("#f58ea8"), auto_shade=False, outline=2.2, his=[circle(x - 4, y - 4, 2.2)])


@item("face_deco", "fd_rainbow_paint", "Rainbow Paint", coll=REWARD)
def fd_rainbow_paint(s):
    x, y = CHEEK_R[0] - 4, CHEEK_R[1] + 4
    cols = ["#f7a8b8", "#fcd28e", "#b5e6cd", "#a9d0f2"]
    for i, c in enumerate(cols):
        r = 24 - i * 5
        s.path(smooth([(x - r, y), (x, y - r), (x + r, y)], False), stroke=c, width=5, cap="round")
    s.path(ellipse(x - 22, y + 2, 7, 4), fill=WHITE)
    s.path(ellipse(x + 22, y + 2, 7, 4), fill=WHITE)


# ---------------------------------------------------------------- forehead

@item("foreheadDeco", "fh_gem", "Forehead Gem")
def fh_gem(s):
    x, y = BETWEEN_BROWS
    s.piece([poly([(x, y - 10), (x + 8, y), (x, y + 10), (x - 8, y)])], paint("#9fd3f5", line="#5f98c8"),
            auto_shade=False, outline=2.2, his=[poly([(x, y - 8), (x + 3, y - 2), (x - 2, y - 1)])])


@item("foreheadDeco", "fh_heart", "Heart Mark")
def fh_heart(s):
    x, y = BETWEEN_BROWS
    s.piece([heart(x, y, 8)], paint("#f27fa3"), auto_shade=False, outline=2)


@item("foreheadDeco", "fh_moon", "Moon Mark")
def fh_moon(s):
    x, y = BETWEEN_BROWS
    d = smooth([(x + 2, y - 12), (x - 9, y - 6), (x - 10, y + 6), (x + 2, y + 12, "c"), (x - 3, y + 3), (x - 3, y - 4),
                (x + 2, y - 12, "c")])
    s.piece([d], paint("#fde08a", line="#d6a83a"), auto_shade=False, outline=2)


@item("foreheadDeco", "fh_sweat", "Sweat Drop")
def fh_sweat(s):
    x, y = 494, 312
    d = smooth([(x, y - 16, "c"), (x + 9, y), (x + 7, y + 9), (x, y + 12), (x - 7, y + 9), (x - 9, y)])
    s.piece([d], paint("#bfe3fb", line="#7fb6e0"), auto_shade=False, outline=2.6, his=[ellipse(x - 3, y + 3, 2.5, 4)])


# ---------------------------------------------------------------- eyes decoration (glasses, gems)

def _specs(s, shape, col, lens=None, bridge=True, arms=True):
    pt = paint(col)
    shapes = []
    for sd, (x, y) in ((1, EYE_R), (-1, EYE_L)):
        if shape == "round":
            shapes.append(ellipse(x, y, 36, 34))
        elif shape == "heart":
            shapes.append(heart(x, y + 2, 40))
        elif shape == "star":
            shapes.append(smooth([(p[0], p[1]) for p in star_pts(x, y + 2, 44, 24)], True, 0.35))
        elif shape == "cateye":
            pts = [(x - 34 * sd, y + 4), (x - 30 * sd, y - 22), (x + 10 * sd, y - 30), (x + 44 * sd, y - 34, "c"),
                   (x + 34 * sd, y + 14), (x, y + 30), (x - 26 * sd, y + 24)]
            shapes.append(smooth(pts))
    lens_fill = lens or ("#ffffff", 0.28)
    for d in shapes:
        s.path(d, fill=lens_fill[0], opacity=lens_fill[1])
        s.path(d, stroke=darker(col, 0.3, 0.1), width=11)
        s.path(d, stroke=col, width=6)
    for sd, (x, y) in ((1, EYE_R), (-1, EYE_L)):
        s.path(smooth([(x - 18 * sd, y - 18), (x - 8 * sd, y - 24)], False), stroke="#ffffff", width=4, opacity=0.8)
    if bridge:
        s.path(smooth([(372, 354), (400, 346), (428, 354)], False), stroke=darker(col, 0.3, 0.1), width=9)
        s.path(smooth([(372, 354), (400, 346), (428, 354)], False), stroke=col, width=4)
    if arms:
        for sd in (1, -1):
            pts = [(400 + sd * 96, 356), (400 + sd * 140, 352)]
            s.path(smooth(pts, False), stroke=darker(col, 0.3, 0.1), width=8)
            s.path(smooth(pts, False), stroke=col, width=3.5)


@item("eyesDeco", "ed_round_specs", "Round Specs")
def ed_round_specs(s):
    _specs(s, "round", "#c99a7e")


@item("eyesDeco", "ed_star_glasses", "Star Glasses")
def ed_star_glasses(s):
    _specs(s, "star", "#f6cf6a", lens=("#fff4c0", 0.3))


@item("eyesDeco", "ed_cateye", "Cat-Eye Specs")
def ed_cateye(s):
    _specs(s, "cateye", "#b48ad8")


@item("eyesDeco", "ed_eye_gems", "Eye Gems")
def ed_eye_gems(s):
    for sd, (x, y) in ((1, EYE_R), (-1, EYE_L)):
        for k, (dx, dy, r) in enumerate(((34, 16, 7), (40, 0, 5), (30, 30, 4.5))):
            px = x + dx * sd
            s.piece([poly([(px, y + dy - r * 1.4), (px + r, y + dy), (px, y + dy + r * 1.4), (px - r, y + dy)])],
                    paint(("#a9d5f2", "#f7a8c0", "#cdb6ef")[k]), auto_shade=False, outline=2)


@item("eyesDeco", "ed_heart_shades", "Heart Shades", coll=BEACH)
def ed_heart_shades(s):
    _specs(s, "heart", "#f27f9b", lens=("#f58ea8", 0.78))


# ---------------------------------------------------------------- cheeks

@item("cheeksDeco", "ch_blush", "Soft Blush")
def ch_blush(s):
    for x, y in _cheeks():
        s.path(ellipse(x, y, 24, 13), fill="#f9a0b4", opacity=0.55)


@item("cheeksDeco", "ch_freckles", "Freckles")
def ch_freckles(s):
    for sd, (x, y) in ((1, CHEEK_R), (-1, CHEEK_L)):
        for dx, dy in ((-14, -6), (0, -9), (14, -5), (-7, 5), (8, 6), (-20, 6)):
            s.path(circle(x + dx * sd, y + dy, 3), fill="#c98a6b", opacity=0.75)


@item("cheeksDeco", "ch_heart_blush", "Heart Blush")
def ch_heart_blush(s):
    for x, y in _cheeks():
        s.path(heart(x, y, 15), fill="#f58ea8", opacity=0.7)


@item("cheeksDeco", "ch_swirl", "Swirly Cheeks")
def ch_swirl(s):
    for x, y in _cheeks():
        s.path(ellipse(x, y, 22, 12), fill="#f9a0b4", opacity=0.4)
        pts = []
        for i in range(24):
            a = i / 23 * 3.4 * math.pi
            r = 2 + i * 0.55
            pts.append((x + r * math.cos(a), y + r * math.sin(a) * 0.7))
        s.path(smooth(pts, False), stroke="#ef7d9a", width=2.8)


@item("cheeksDeco", "ch_glitter", "Glitter Blush")
def ch_glitter(s):
    for sd, (x, y) in ((1, CHEEK_R), (-1, CHEEK_L)):
        s.path(ellipse(x, y, 24, 13), fill="#f9a0b4", opacity=0.45)
        for dx, dy, r in ((-10, -4, 7), (10, 4, 5), (14, -8, 4), (-16, 8, 3.5)):
            s.path(sparkle(x + dx * sd, y + dy, r), fill="#ffffff")


@item("cheeksDeco", "ch_star_stickers", "Star Stickers", coll=STARRY)
def ch_star_stickers(s):
    for sd, (x, y) in ((1, CHEEK_R), (-1, CHEEK_L)):
        s.piece([star(x + 6 * sd, y, 14, 6.5, rot=-90 + 12 * sd)], paint("#fde08a", line="#d6a83a"), auto_shade=False,
                outline=2.2)
        s.piece([star(x - 14 * sd, y + 12, 7, 3.2)], paint("#cdb6ef"), auto_shade=False, outline=1.8)


@item("cheeksDeco", "ch_flower_freckles", "Flower Spots", coll=FAIRY)
def ch_flower_freckles(s):
    for sd, (x, y) in ((1, CHEEK_R), (-1, CHEEK_L)):
        for dx, dy, r, c in ((-10, -2, 7, "#f7a8c0"), (8, 6, 5.5, "#fde08a"), (14, -8, 4.5, "#cdb6ef")):
            s.piece([flower(x + dx * sd, y + dy, r, 5, 0.45)], paint(c), auto_shade=False, outline=1.6)


# ---------------------------------------------------------------- lips decoration

@item("lipDeco", "ld_gloss", "Gloss Sparkle")
def ld_gloss(s):
    mx, my = MOUTH
    s.path(sparkle(mx + 14, my + 4, 8), fill="#ffffff", stroke="#f3b6c8", width=1.2)
    s.path(circle(mx - 10, my + 6, 2.4), fill="#ffffff")


@item("lipDeco", "ld_fangs", "Vampire Fangs")
def ld_fangs(s):
    mx, my = MOUTH
    for x in (mx - 8, mx + 8):
        s.path(poly([(x - 4, my + 2), (x + 4, my + 2), (x, my + 12)]), fill=WHITE, stroke="#a9506a", width=2)


@item("lipDeco", "ld_lip_ring", "Lip Ring")
def ld_lip_ring(s):
    mx, my = MOUTH
    s.path(smooth([(mx + 8, my + 4), (mx + 13, my + 13), (mx + 19, my + 4)], False), stroke="#b8bccb", width=3.4)


@item("lipDeco", "ld_moustache", "Moustache")
def ld_moustache(s):
    mx, my = MOUTH
    right = [(mx, my - 10, "c"), (mx + 14, my - 16), (mx + 30, my - 12), (mx + 36, my - 22), (mx + 30, my - 26, "c"),
             (mx + 40, my - 22), (mx + 36, my - 6), (mx + 18, my - 4), (mx, my - 6, "c")]
    s.piece([smooth(right), smooth(mirror(right))], paint("#7a5242"), auto_shade=False, outline=2.5)


@item("lipDeco", "ld_lollipop", "Lollipop", coll=CANDY)
def ld_lollipop(s):
    mx, my = MOUTH
    s.path(smooth([(mx + 8, my + 2), (mx + 60, my + 40)], False), stroke="#e7dfe8", width=6)
    cx, cy = mx + 74, my + 50
    s.piece([circle(cx, cy, 24)], paint("#f9a9c6"))
    pts = []
    for i in range(30):
        a = i / 29 * 4 * math.pi
        r = 1 + i * 0.72
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s.path(smooth(pts, False), stroke="#ffffff", width=4)


# ---------------------------------------------------------------- nose

@item("noseDeco", "nd_stud", "Nose Stud")
def nd_stud(s):
    x, y = NOSE
    s.path(circle(x + 8, y + 3, 3.2), fill="#e8edf8", stroke="#a5acc4", width=1.5)
    s.path(circle(x + 7, y + 2, 1), fill="#ffffff")


@item("noseDeco", "nd_ring", "Nose Ring")
def nd_ring(s):
    x, y = NOSE
    s.path(smooth([(x + 5, y + 5), (x + 9, y + 13), (x + 14, y + 5)], False), stroke="#f0c65c", width=3)


@item("noseDeco", "nd_clown", "Clown Nose")
def nd_clown(s):
    x, y = NOSE
    s.piece([circle(x, y + 2, 15)], paint("#f0607e"), his=[circle(x - 5, y - 3, 4)])


@item("noseDeco", "nd_plaster", "Nose Plaster")
def nd_plaster(s):
    x, y = NOSE
    s.piece([rect(x - 26, y - 8, 52, 16, 8)], paint("#fbe3c8", line="#d8b08a"), auto_shade=False, outline=2.4,
            fills=[(rect(x - 8, y - 8, 16, 16), "#f6d2ae")],
            details=[(circle(x - 17, y, 0.6), "#d8b08a", 2.2), (circle(x + 17, y, 0.6), "#d8b08a", 2.2)])


@item("noseDeco", "nd_bunny", "Bunny Nose", coll=REWARD)
def nd_bunny(s):
    x, y = NOSE
    s.piece([smooth([(x - 8, y - 2, "c"), (x + 8, y - 2, "c"), (x, y + 7, "c")])], paint("#f7a8c0"), auto_shade=False,
            outline=2)
    for sd in (1, -1):
        for dy in (-4, 4):
            s.path(smooth([(x + sd * 14, y + 2 + dy * 0.5), (x + sd * 44, y + dy * 1.6)], False), stroke="#b08a9e", width=2.4)


# ================================================================= families
# Small marks drawn from one description each: a motif, where it sits on the face and its colour.

from .registry import FREE, BLOSSOM, OCEAN, AUTUMN, SPRING  # noqa: E402


def _mark(s, kind, x, y, col, r=10.0, soft=False):
    if kind == "heart":
        d = heart(x, y, r)
    elif kind == "star":
        d = star(x, y, r, r * 0.48)
    elif kind == "flower":
        d = flower(x, y, r, 5, 0.42)
    elif kind == "drop":
        d = smooth([(x, y - r * 1.4, "c"), (x + r * 0.8, y), (x, y + r), (x - r * 0.8, y)])
    elif kind == "diamond":
        d = poly([(x, y - r), (x + r * 0.7, y), (x, y + r), (x - r * 0.7, y)])
    elif kind == "dot":
        d = circle(x, y, r * 0.5)
    elif kind == "sparkle":
        d = sparkle(x, y, r)
    elif kind == "moon":
        d = smooth([(x + 2, y - r), (x - r * 0.8, y - r * 0.5), (x - r * 0.8, y + r * 0.5), (x + 2, y + r, "c"),
                    (x - r * 0.3, y + r * 0.2), (x - r * 0.3, y - r * 0.3), (x + 2, y - r, "c")])
    elif kind == "cross":
        d = poly([(x - r * 0.3, y - r), (x + r * 0.3, y - r), (x + r * 0.3, y - r * 0.3), (x + r, y - r * 0.3),
                  (x + r, y + r * 0.3), (x + r * 0.3, y + r * 0.3), (x + r * 0.3, y + r), (x - r * 0.3, y + r),
                  (x - r * 0.3, y + r * 0.3), (x - r, y + r * 0.3), (x - r, y - r * 0.3), (x - r * 0.3, y - r * 0.3)])
    if soft:
        s.path(d, fill=col, opacity=0.7)
    else:
        s.piece([d], paint(col), auto_shade=False, outline=2.2, his=[circle(x - r * 0.35, y - r * 0.35, r * 0.18)])


def _marks(s, spots):
    for kind, x, y, col, r, *soft in spots:
        _mark(s, kind, x, y, col, r, bool(soft and soft[0]))


_EX, _EY = EYE_R
_CX_, _CY_ = CHEEK_R
_FH = BETWEEN_BROWS
_FACE_MARKS = [
    # category, filename, name, collection, marks (kind, x, y, colour, size[, soft])
    ("face_deco", "fd_star_paint", "Star Paint", FREE, [("star", _EX + 26, _EY + 44, "#fde08a", 14)]),
    ("face_deco", "fd_tear_mark", "Tear Mark", FREE, [("drop", CX - EYE_DX + 14, EYE_Y + 40, "#a9d5f2", 8)]),
    ("face_deco", "fd_dot_trio", "Dot Trio", FREE, [("dot", _EX + 40, _EY + 20 + k * 12, "#f48fb1", 9) for k in range(3)]),
    ("face_deco", "fd_sakura_paint", "Sakura Paint", SPRING, [("flower", _EX + 30, _EY + 46, "#f9c3d3", 16)]),
    ("foreheadDeco", "fh_star", "Star Mark", FREE, [("star", _FH[0], _FH[1], "#fde08a", 11)]),
    ("foreheadDeco", "fh_flower", "Flower Mark", FREE, [("flower", _FH[0], _FH[1], "#f9c3d3", 11)]),
    ("foreheadDeco", "fh_dots", "Bindi Dots", FREE, [("dot", _FH[0], _FH[1], "#f48fb1", 12),
                                                      ("dot", _FH[0] - 14, _FH[1] - 8, "#fde08a", 7),
                                                      ("dot", _FH[0] + 14, _FH[1] - 8, "#fde08a", 7)]),
    ("foreheadDeco", "fh_diamond", "Diamond Mark", FREE, [("diamond", _FH[0], _FH[1], "#cfb9ee", 12)]),
    ("foreheadDeco", "fh_shell", "Pearl Drop", FREE, [("drop", _FH[0], _FH[1] + 2, "#fff2dc", 9)]),
    ("eyesDeco", "ed_lash_stars", "Lash Stars", FREE, [("star", _EX + 34, _EY - 24, "#fde08a", 8),
                                                        ("star", CX - EYE_DX - 34, _EY - 24, "#fde08a", 8)]),
    ("eyesDeco", "ed_under_dots", "Under Dots", FREE, [("dot", x + dx, _EY + 34, "#f7a8c0", 7)
                                                        for x in (_EX, CX - EYE_DX) for dx in (-12, 0, 12)]),
    ("eyesDeco", "ed_eye_hearts", "Eye Hearts", FREE, [("heart", _EX + 34, _EY + 22, "#f48fb1", 8),
                                                          ("heart", CX - EYE_DX - 34, _EY + 22, "#f48fb1", 8)]),
    ("eyesDeco", "ed_sparkle_lids", "Glitter Lids", FREE, [("sparkle", x, _EY - 30, "#fffaf8", 9)
                                                           for x in (_EX - 10, _EX + 14, CX - EYE_DX + 10,
                                                                     CX - EYE_DX - 14)]),
    ("cheeksDeco", "ch_moon_cheeks", "Moon Cheeks", FREE, [("moon", _CX_, _CY_, "#fde08a", 12),
                                                           ("moon", CX - CHEEK_DX, _CY_, "#fde08a", 12)]),
    ("cheeksDeco", "ch_peach", "Peach Blush", FREE, [("dot", _CX_, _CY_, "#ffb89a", 40, True),
                                                     ("dot", CX - CHEEK_DX, _CY_, "#ffb89a", 40, True)]),
    ("lipDeco", "ld_heart_gloss", "Heart Gloss", FREE, [("heart", MOUTH[0] + 18, MOUTH[1] + 8, "#f48fb1", 7)]),
    ("lipDeco", "ld_star_stud", "Star Stud", FREE, [("star", MOUTH[0] - 22, MOUTH[1] + 10, "#fde08a", 7)]),
    ("lipDeco", "ld_beauty_dot", "Lip Dot", FREE, [("dot", MOUTH[0] + 24, MOUTH[1] - 8, "#6e4a4e", 7)]),
    ("lipDeco", "ld_sparkle", "Lip Sparkle", FREE, [("sparkle", MOUTH[0] - 16, MOUTH[1] - 6, "#fffaf8", 8),
                                                      ("sparkle", MOUTH[0] + 18, MOUTH[1] + 6, "#fffaf8", 6)]),
    ("noseDeco", "nd_freckle", "Nose Freckle", FREE, [("dot", NOSE[0] + dx, NOSE[1] - 4 + dy, "#c98a6b", 5, True)
                                                      for dx, dy in ((-10, 0), (0, -4), (10, 0), (-4, 6), (6, 6))]),
    ("noseDeco", "nd_heart", "Heart Nose", FREE, [("heart", NOSE[0], NOSE[1] + 2, "#f48fb1", 9)]),
    ("noseDeco", "nd_star", "Star Nose", FREE, [("star", NOSE[0], NOSE[1] + 2, "#fde08a", 10)]),
    ("noseDeco", "nd_bandage", "Cross Plaster", FREE, [("cross", NOSE[0] + 2, NOSE[1] - 2, "#fbe3c8", 11)]),
]
for _cat, _fn, _name, _coll, _spots in _FACE_MARKS:
    item(_cat, _fn, _name, _coll)((lambda sp: lambda s: _marks(s, sp))(_spots))


@item("eyesDeco", "ed_monocle", "Monocle", coll=REWARD)
def ed_monocle(s):
    x, y = EYE_R
    d = ellipse(x, y, 36, 34)
    s.path(d, fill="#ffffff", opacity=0.28)
    s.path(d, stroke=darker("#f6cf6a", 0.3, 0.1), width=11)
    s.path(d, stroke="#f6cf6a", width=6)
    chain = smooth([(x + 30, y + 22), (x + 46, y + 80), (x + 30, y + 140)], False)
    s.path(chain, stroke="#c99a3a", width=3)

"""Trousers and skirts, socks and shoes."""

import math

from .svgkit import (paint, tint_paint, smooth, poly, sym, ellipse, circle, rect, heart, star, flower,
                     sparkle, lerp, darker, lighter, mirror_pts)
from .anatomy import CX, torso_hw, mirror, strap_x, leg_at, leg_r, LEG, LEG_T, FOOT, FOOT_RX, FOOT_RY, leg_y_to_t
from .clothes import *
from .svgkit import polyline_at
from .registry import item, REWARD, LOLITA, WINTER, BEACH, FAIRY, STARRY, CANDY

WHITE = "#fffaf8"


def _fly():
    return smooth([(400, 600), (400, 652)], False)


def _waistband(y=600.0, d=D_PANTS):
    return waist_line(y, d)


def _pockets():
    return [smooth([(436, 600), (446, 618), (CX + torso_hw(622) + 4, 624)], False),
            smooth(mirror([(436, 600), (446, 618), (CX + torso_hw(622) + 4, 624)]), False)]


def _both(fn, *a, **k):
    return [fn(*a, side=1, **k), fn(*a, side=-1, **k)]


# ================================================================= bottoms

@item("pants", "bottom_jeans", "Blue Jeans")
def bottom_jeans(s):
    pt = paint("#93b3de")
    s.piece([hip_piece()] + legs_cover(0.975, flare=3), pt,
            details=[_waistband(), _fly(), inseam(700)] + _pockets() + _both(leg_line, 0.975, flare=3, up=10)
            + [(smooth([(440, 700), (446, 780), (444, 860)], False), "#b9d0ee", 2.5),
               (smooth(mirror([(440, 700), (446, 780), (444, 860)]), False), "#b9d0ee", 2.5)])


@item("pants", "bottom_denim_shorts", "Denim Shorts")
def bottom_denim_shorts(s):
    pt = paint("#9dbbe2")
    s.piece([hip_piece()] + legs_cover(0.3, baggy=3), pt,
            details=[_waistband(), _fly(), inseam(718)] + _pockets() + _both(leg_line, 0.3, up=8, d=D_PANTS + 3))


@item("pants", "bottom_pleated", "Pleated Skirt")
def bottom_pleated(s):
    pt = paint("#a7b0ea")
    s.piece([skirt(586, 704, 62, 96, 0.8, "zigzag", 5, 6)], pt,
            details=pleat_lines(586, 704, 62, 96, 0.8, 6, 0.2) + [_waistband(598)])


@item("pants", "bottom_tutu", "Tutu Skirt", design="#f9c2d5")
def bottom_tutu(s):
    s.piece([skirt(592, 694, 62, 100, 0.35, "scallop", 9, 8)], paint("#fde4ec"))
    s.piece([skirt(590, 680, 62, 96, 0.35, "scallop", 9, 7)], paint("#f9c2d5"),
            fills=scatter(lambda x, y, r: sparkle(x, y, r), [(350, 640), (420, 656), (460, 630), (380, 664)], WHITE, 6))
    s.piece([smooth([(336, 586, "c"), (464, 586, "c"), (466, 600, "c"), (334, 600, "c")])], paint("#f9c2d5"))


@item("pants", "bottom_aline", "A-Line Skirt", colorable=False)
def bottom_aline(s):
    pt = paint("#fcd98e")
    s.piece([skirt(586, 716, 62, 98, 0.9, "curve", 8)], pt, details=[_waistband(598)])
    for y in (618, 644, 670, 696):
        s.piece([circle(400, y, 5)], paint("#f9a66e"), auto_shade=False, outline=2.2)


@item("pants", "bottom_leggings", "Leggings", colorable=True, design="#f7a8c0")
def bottom_leggings(s):
    pt = tint_paint()
    s.piece([hip_piece(590, 4.0)] + legs_cover(0.97, d=4.0), pt,
            details=[_waistband(600, 4.0)] + _both(leg_line, 0.97, d=4.0, up=8))


@item("pants", "bottom_overalls", "Overalls", order=36)
def bottom_overalls(s):
    pt = paint("#f4a9b8")
    bib = smooth([(356, 532, "c"), (444, 532, "c"), (446, 592), (CX + torso_hw(596) + 5, 598, "c"),
                  (CX - torso_hw(596) - 5, 598, "c"), (354, 592)])
    s.piece([bib, hip_piece(590, 5)] + legs_cover(0.3, d=5, baggy=4), pt,
            details=[smooth([(378, 552, "c"), (422, 552, "c"), (420, 578), (380, 578)]), inseam(718)]
            + _both(leg_line, 0.3, d=9, up=9) + [_fly()])
    for sd in (1, -1):
        pts = [(strap_x(536), 536), (strap_x(496), 496)]
        s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.line, width=14)
        s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.fill, width=8)
    for x in (364, 436):
        s.piece([circle(x, 542, 6)], paint("#fde08a"), auto_shade=False, outline=2.4)


@item("pants", "bottom_flared", "Flares")
def bottom_flared(s):
    pt = paint("#d2bdf0")
    s.piece([hip_piece()] + legs_cover(0.975, flare=16), pt,
            details=[_waistband(), _fly()] + _both(leg_line, 0.975, flare=16, up=10)
            + [smooth([(446, 640), (452, 760), (462, 860)], False), smooth(mirror([(446, 640), (452, 760), (462, 860)]), False)])


@item("pants", "bottom_polka_skirt", "Polka Skirt")
def bottom_polka_skirt(s):
    pt = paint("#f58ea8")
    s.piece([skirt(586, 712, 62, 100, 0.6, "curve", 10)], pt, fills=dots(300, 600, 520, 740, 26, 5.5, WHITE),
            details=[_waistband(598)] + pleat_lines(586, 712, 62, 100, 0.6, 4, 0.45))


@item("pants", "bottom_maxi", "Maxi Skirt")
def bottom_maxi(s):
    pt = paint("#b7e6cf")
    s.piece([skirt(586, 868, 62, 140, 1.3, "curve", 10)], pt,
            details=[_waistband(600)] + pleat_lines(586, 868, 62, 140, 1.3, 5, 0.35),
            fills=hstripes(836, 852, 40, 8, WHITE))


@item("pants", "bottom_tennis", "Tennis Skirt")
def bottom_tennis(s):
    pt = paint(WHITE, line="#9aa6cc")
    s.piece([skirt(586, 690, 62, 92, 0.6, "zigzag", 4, 8)], pt,
            details=pleat_lines(586, 690, 62, 92, 0.6, 8, 0.1) + [_waistband(598)],
            fills=hstripes(676, 682, 30, 4, "#9fc9ef"))


@item("pants", "bottom_joggers", "Cosy Joggers")
def bottom_joggers(s):
    pt = paint("#c9c3e6")
    s.piece([hip_piece()] + legs_cover(0.95, baggy=5), pt,
            fills=[(hband(586, 16, D_PANTS + 4), darker(pt.fill, 0.06))],
            details=[_waistband(602)] + _both(leg_line, 0.95, up=10) +
            [(smooth([(CX + torso_hw(640) + 2, 640), (470, 760), (458, 850)], False), WHITE, 4),
             (smooth(mirror([(CX + torso_hw(640) + 2, 640), (470, 760), (458, 850)]), False), WHITE, 4)])
    for x in (394, 406):
        s.path(smooth([(x, 598), (x + (x - 400), 620)], False), stroke=WHITE, width=3)


@item("pants", "bottom_plaid", "Plaid Skirt", coll=REWARD)
def bottom_plaid(s):
    pt = paint("#f7b0b8")
    s.piece([skirt(586, 704, 62, 96, 0.8, "zigzag", 5, 6)], pt,
            fills=gingham(300, 580, 520, 720, 22, "#c96d8a", 0.35) + vstripes(311, 520, 22, 2, "#fff6c0", 580, 720)
            + hstripes(591, 720, 22, 2, "#fff6c0", 300, 520),
            details=pleat_lines(586, 704, 62, 96, 0.8, 6, 0.2) + [_waistband(598)])


@item("pants", "bottom_beach_shorts", "Beach Shorts", coll=BEACH)
def bottom_beach_shorts(s):
    pt = paint("#8fd6d9")
    fl = scatter(lambda x, y, r: flower(x, y, r, 5, 0.45), grid_positions(330, 610, 480, 720, 34), WHITE, 8)
    s.piece([hip_piece()] + legs_cover(0.32, baggy=6), pt, fills=fl,
            details=[_waistband(), inseam(720)] + _both(leg_line, 0.32, d=D_PANTS + 5, up=8))
    for x in (394, 406):
        s.path(smooth([(x, 600), (x + (x - 400), 624)], False), stroke=WHITE, width=3)


@item("pants", "bottom_star_skirt", "Starry Tulle", coll=STARRY)
def bottom_star_skirt(s):
    s.piece([skirt(588, 744, 62, 118, 0.6, "scallop", 10, 6)], paint("#9aa2e4"),
            fills=scatter(lambda x, y, r: star(x, y, r, r * 0.45), [(340, 700), (430, 650), (470, 720), (372, 640),
                                                                    (310, 740), (400, 730)], "#fff1a8", 8))
    s.piece([skirt(586, 706, 62, 100, 0.6, "scallop", 9, 5)], paint("#c3c8f4"),
            fills=dots(320, 600, 480, 720, 18, 1.8, WHITE))
    s.piece([smooth([(336, 582, "c"), (464, 582, "c"), (466, 598, "c"), (334, 598, "c")])], paint("#7f86d6"))


@item("pants", "bottom_petal_skirt", "Petal Skirt", coll=FAIRY)
def bottom_petal_skirt(s):
    s.piece([skirt(590, 718, 62, 104, 0.6, "petal", 16, 5)], paint("#bfe7c9"),
            details=pleat_lines(590, 718, 62, 104, 0.6, 5, 0.4))
    s.piece([skirt(588, 690, 62, 96, 0.6, "petal", 14, 4)], paint("#fbd0df"),
            details=pleat_lines(588, 690, 62, 96, 0.6, 4, 0.3))
    s.piece([smooth([(336, 584, "c"), (464, 584, "c"), (466, 598, "c"), (334, 598, "c")])], paint("#a8d8b4"))


# ================================================================= socks

def _sock_piece(s, t0, pt, fills=(), details=(), frill=None):
    s.piece(sock_shapes(t0), pt, fills=list(fills), details=list(details) + _both(sock_top_line, t0))
    if frill:
        for sd in (1, -1):
            (x, y), _ = polyline_at(LEG, t0)
            if sd < 0:
                x = 2 * CX - x
            r = leg_r(t0) + 8
            from .wear_upper import _ruffle_band
            s.piece([_ruffle_band(x - r, x + r, y + 4, 14, 4)], paint(frill[0], line=frill[1]))


@item("sock", "socks_ankle", "Ankle Socks", colorable=True, design="#fffaf8")
def socks_ankle(s):
    _sock_piece(s, 0.88, tint_paint())


@item("sock", "socks_striped_knee", "Striped Knees")
def socks_striped_knee(s):
    _sock_piece(s, 0.42, paint(WHITE, line="#d48aa3"), fills=stripes_on_legs(0.47, 0.95, 6, "#f7a8c0", 9))


@item("sock", "socks_thigh", "Thigh Highs")
def socks_thigh(s):
    _sock_piece(s, 0.1, paint("#d8c6f2"))
    for sd in (1, -1):
        (x, y), _ = polyline_at(LEG, 0.1)
        from .wear_upper import _bow
        _bow(s, x + 10 * sd if sd > 0 else 2 * CX - x - 10, y + 10, 10, "#f7a8c0", tails=False)


@item("sock", "socks_tights", "Plain Tights", colorable=True, design="#b7bcf2")
def socks_tights(s):
    pt = tint_paint()
    s.piece([hip_piece(596, D_SOCK)] + sock_shapes(0.0), pt,
            details=[waist_line(604, D_SOCK)])


@item("sock", "socks_hearts", "Heart Socks")
def socks_hearts(s):
    pos = []
    for sd in (1, -1):
        for t in (0.76, 0.88):
            (x, y), _ = polyline_at(LEG, t)
            pos.append((x if sd > 0 else 2 * CX - x, y))
    _sock_piece(s, 0.68, paint(WHITE, line="#d48aa3"), fills=scatter(heart, pos, "#f0708f", 6))


@item("sock", "socks_polka_knee", "Polka Knees")
def socks_polka_knee(s):
    _sock_piece(s, 0.44, paint("#bde8d3"), fills=dots(360, 790, 480, 900, 16, 3.3, WHITE))


@item("sock", "socks_rainbow", "Rainbow Socks")
def socks_rainbow(s):
    cols = ["#f7a8b8", "#fcd28e", "#fdf0a0", "#b5e6cd", "#a9d0f2", "#cdb6ef"]
    fills = []
    for i, c in enumerate(cols):
        fills += stripes_on_legs(0.45 + i * 0.09, 0.45 + i * 0.09, 1, c, 15)
    _sock_piece(s, 0.42, paint(WHITE, line="#b9a3c8"), fills=fills)


@item("sock", "socks_lace", "Lace Socks")
def socks_lace(s):
    _sock_piece(s, 0.84, paint(WHITE, line="#c9a9c4"), frill=(WHITE, "#c9a9c4"))


@item("sock", "socks_heart_tights", "Heart Tights", coll=REWARD)
def socks_heart_tights(s):
    pt = paint("#f9c6d6")
    pos = []
    for sd in (1, -1):
        for t in (0.12, 0.3, 0.5, 0.7, 0.88):
            (x, y), _ = polyline_at(LEG, t)
            pos.append((x + (6 if int(t * 10) % 2 else -6) if sd > 0 else 2 * CX - x, y))
    s.piece([hip_piece(596, D_SOCK)] + sock_shapes(0.0), pt, fills=scatter(heart, pos, "#f0708f", 5),
            details=[waist_line(604, D_SOCK)])


@item("sock", "socks_frilly", "Frilly Socks", coll=LOLITA)
def socks_frilly(s):
    _sock_piece(s, 0.5, paint(WHITE, line="#d9a0b8"), frill=("#fbd3e0", "#d9a0b8"),
                fills=dots(360, 800, 480, 900, 14, 2.2, "#f9c2d5"))


@item("sock", "socks_legwarmers", "Leg Warmers", coll=WINTER)
def socks_legwarmers(s):
    pt = paint("#f7c6d3")
    shapes = []
    for sd in (1, -1):
        shapes.append(leg_cover(sd, 0.9, d=7, t0=0.45, cap0="flat", baggy=5))
    s.piece(shapes, pt, details=[smooth([(x, 780), (x, 850)], False) for x in (418, 430, 442, 454, 346, 358, 370, 382)])


@item("sock", "socks_candy", "Candy Socks", coll=CANDY)
def socks_candy(s):
    _sock_piece(s, 0.4, paint(WHITE, line="#d48aa3"),
                fills=stripes_on_legs(0.44, 0.96, 7, "#9fdcef", 8) + stripes_on_legs(0.48, 1.0, 7, "#f9a9c6", 6))


# ================================================================= shoes

def _sole(col, h=8.0, grow=5.0):
    return sole_fill(col, h, grow)


def _feet_x():
    return [FOOT[0], 2 * CX - FOOT[0]]


def _low_shoe(x, grow=5.0, edge=878.0, dip=4.0):
    """A shoe cut low on the foot at x: the toe grown by `grow`, below a top edge at height `edge` that
    dips by `dip` in the middle, so the instep shows above it and the shoe reads as a boat, not an egg."""
    cy = FOOT[1] + 1
    rx, ry = FOOT_RX + grow, FOOT_RY + grow * 0.7
    a0 = math.asin(max(-1.0, min(1.0, (edge - cy) / ry)))
    pts = [(x + rx * math.cos(a0), edge, "c")]
    for i in range(1, 8):
        a = a0 + (math.pi - 2 * a0) * i / 8
        pts.append((x + rx * math.cos(a), cy + ry * math.sin(a)))
    pts += [(x - rx * math.cos(a0), edge, "c"), (x, edge + dip)]
    return smooth(pts)


def _strap(s, d, pt, width=4.0):
    """A strap stroked along d: the piece's outline colour under its fill colour."""
    s.path(d, stroke=pt.line, width=width + 5)
    s.path(d, stroke=pt.fill, width=width)


def _ankle(x, y):
    """Centre and half width of the leg at height y above the foot at x."""
    (lx, _), _ = polyline_at(LEG, leg_y_to_t(y))
    return (lx if x > CX else 2 * CX - lx), leg_r(leg_y_to_t(y))


@item("shoe", "shoes_sneakers", "Sneakers", colorable=False)
def shoes_sneakers(s):
    pt = paint(WHITE, line="#a9a3c4")
    det = []
    for x in _feet_x():
        det += [(smooth([(x - 9, 870), (x + 9, 872)], False), "#f48fb1", 3),
                (smooth([(x - 9, 878), (x + 9, 880)], False), "#f48fb1", 3)]
    s.piece(shoe_shapes("", 0.9), pt, fills=_sole("#f7b7c9", 9), details=det)


@item("shoe", "shoes_maryjane", "Mary Janes")
def shoes_maryjane(s):
    pt = paint("#ef7f9c")
    s.piece([_low_shoe(x, 5, 880, 3) for x in _feet_x()], pt, fills=_sole("#c55577", 6))
    for x in _feet_x():
        out = 1 if x > CX else -1
        _strap(s, smooth([(x - 21, 882), (x - 6, 864), (x + 6, 864), (x + 21, 882)], False), pt, 5)
        s.piece([circle(x + out * 15, 872, 4.5)], paint("#fde08a"), auto_shade=False, outline=2)


@item("shoe", "shoes_flats", "Ballet Flats")
def shoes_flats(s):
    pt = paint("#f9c6d6")
    s.piece([_low_shoe(x, 4, 884, 4) for x in _feet_x()], pt, fills=_sole("#e6a0b8", 5, 4),
            details=[smooth([(x - 20, 887), (x, 890), (x + 20, 887)], False) for x in _feet_x()])
    from .wear_upper import _bow
    for x in _feet_x():
        _bow(s, x, 888, 7, "#f48fb1", tails=False)


@item("shoe", "shoes_rainboots", "Rain Boots")
def shoes_rainboots(s):
    pt = paint("#fde17f")
    s.piece(shoe_shapes("", 0.6, grow=6), pt, fills=_sole("#f3a55d", 8, 6),
            details=_both(sock_top_line, 0.6, d=6, down=8))


@item("shoe", "shoes_ankle_boots", "Ankle Boots")
def shoes_ankle_boots(s):
    pt = paint("#c99a7e")
    s.piece(shoe_shapes("", 0.84, grow=5), pt, fills=_sole("#8f6655", 8),
            details=_both(sock_top_line, 0.84, d=5, down=8) +
            [smooth([(x + 8, 826), (x + 8, 870)], False) for x in _feet_x()])


@item("shoe", "shoes_knee_boots", "Knee Boots", order=32)
def shoes_knee_boots(s):
    pt = paint("#b9a6e0")
    s.piece(shoe_shapes("", 0.33, grow=7), pt, fills=_sole("#8a78b4", 8, 7),
            details=_both(sock_top_line, 0.33, d=7, down=10))
    for x in _feet_x():
        s.piece([circle(x + 14, 800, 4)], paint("#fde08a"), auto_shade=False, outline=2)


@item("shoe", "shoes_sandals", "Sandals")
def shoes_sandals(s):
    pt = paint("#e7b48e")
    soles = []
    for x in _feet_x():
        soles.append(ellipse(x, 894, 25, 7))
    s.piece(soles, pt, auto_shade=False)
    for x in _feet_x():
        for a, b in (((x - 20, 884), (x + 20, 884)), ((x - 13, 868), (x + 13, 868))):
            s.path(smooth([a, ((a[0] + b[0]) / 2, a[1] - 5), b], False), stroke=pt.line, width=10)
            s.path(smooth([a, ((a[0] + b[0]) / 2, a[1] - 5), b], False), stroke=pt.fill, width=5)
        s.piece([flower(x, 866, 7, 5, 0.4)], paint("#fff4e0"), auto_shade=False, outline=2)


@item("shoe", "shoes_platform", "Platforms")
def shoes_platform(s):
    pt = paint("#aee3d3")
    shapes = shoe_shapes("", 0.93)
    for x in _feet_x():
        shapes.append(rect(x - 27, 884, 54, 28, 8))
    s.piece(shapes, pt, fills=[(rect(300, 896, 200, 30), "#f9c6d6")],
            details=[smooth([(x - 24, 896), (x + 24, 896)], False) for x in _feet_x()])


@item("shoe", "shoes_bunny", "Bunny Slipper", coll=REWARD)
def shoes_bunny(s):
    pt = paint(WHITE, line="#c9a9c4")
    for x in _feet_x():
        ears = [ellipse(x - 9, 856, 6, 15, -14), ellipse(x + 9, 856, 6, 15, 14)]
        s.piece(ears, pt, fills=[(ellipse(x - 9, 858, 3, 10, -14), "#f9c6d6"), (ellipse(x + 9, 858, 3, 10, 14), "#f9c6d6")])
    s.piece(shoe_shapes("", 0.99, grow=8), pt)
    for x in _feet_x():
        s.path(circle(x - 8, 882, 2.6), fill="#5b4660")
        s.path(circle(x + 8, 882, 2.6), fill="#5b4660")
        s.path(ellipse(x, 889, 3.5, 2.5), fill="#f48fb1")


@item("shoe", "shoes_skates", "Roller Skates", coll=REWARD)
def shoes_skates(s):
    pt = paint("#f9c6d6")
    for x in _feet_x():
        s.piece([circle(x - 14, 912, 8), circle(x + 14, 912, 8)], paint("#fde08a"), auto_shade=False,
                details=[circle(x - 14, 912, 2.5), circle(x + 14, 912, 2.5)])
    s.piece(shoe_shapes("", 0.8, grow=6), pt, fills=_sole(WHITE, 10, 6),
            details=_both(sock_top_line, 0.8, d=6, down=8)
            + [(smooth([(x - 7, 846 + k * 9), (x + 7, 848 + k * 9)], False), WHITE, 3) for x in _feet_x() for k in range(3)])


@item("shoe", "shoes_bow_straps", "Bow Straps", coll=LOLITA)
def shoes_bow_straps(s):
    pt = paint(WHITE, line="#d9a0b8")
    s.piece(shoe_shapes("", 0.985), pt, fills=_sole("#f9c2d5", 7))
    from .wear_upper import _bow
    ribbon = paint("#f9c2d5", line="#d9a0b8")
    for x in _feet_x():
        cross = []
        for k, y in enumerate((872, 858, 844)):
            cx, r = _ankle(x, y - 7)
            a, b = (cx - r - 2, y), (cx + r + 2, y - 14)
            cross.append(smooth([a, b] if k % 2 == 0 else [(b[0], y), (a[0], y - 14)], False))
        for d in cross:
            _strap(s, d, ribbon, 4)
        cx, _ = _ankle(x, 832)
        _bow(s, cx, 832, 10, "#f48fb1", tails=True)


@item("shoe", "shoes_snow_boots", "Snow Boots", coll=WINTER)
def shoes_snow_boots(s):
    pt = paint("#c8b3e6")
    s.piece(shoe_shapes("", 0.72, grow=8), pt, fills=_sole("#9a86c2", 9, 8))
    for sd in (1, -1):
        (x, y), _ = polyline_at(LEG, 0.72)
        if sd < 0:
            x = 2 * CX - x
        r = leg_r(0.72) + 12
        pts = [(x - r, y - 4, "c")]
        for i in range(1, 8):
            pts.append((x - r + i * (2 * r / 8), y - 10 if i % 2 else y - 2))
        pts += [(x + r, y - 4, "c"), (x + r, y + 14, "c")]
        for i in range(1, 8):
            pts.append((x + r - i * (2 * r / 8), y + 20 if i % 2 else y + 13))
        pts += [(x - r, y + 14, "c")]
        s.piece([smooth(pts)], paint(WHITE, line="#b9a6cf"))


@item("shoe", "shoes_flipflops", "Flip Flops", coll=BEACH)
def shoes_flipflops(s):
    pt = paint("#8fd6d9")
    soles = [ellipse(x, 893, 26, 8) for x in _feet_x()]
    s.piece(soles, pt, auto_shade=False, fills=[(rect(300, 893, 200, 10), "#f7b7c9")])
    for x in _feet_x():
        s.path(smooth([(x - 17, 890), (x, 870), (x + 17, 890)], False), stroke="#c96d8a", width=9)
        s.path(smooth([(x - 17, 890), (x, 870), (x + 17, 890)], False), stroke="#f7b7c9", width=4)
        s.piece([flower(x, 872, 7, 5, 0.4)], paint("#fff4a8"), auto_shade=False, outline=2)


@item("shoe", "shoes_leaf", "Leaf Slippers", coll=FAIRY)
def shoes_leaf(s):
    pt = paint("#b5e0a8")
    s.piece(shoe_shapes("", 0.99, grow=5), pt, details=[smooth([(x - 16, 886), (x + 18, 878)], False) for x in _feet_x()])
    for x in _feet_x():
        s.piece([smooth([(x + 4, 868, "c"), (x + 20, 852), (x + 34, 846, "c"), (x + 26, 864)])], pt, auto_shade=False)
        s.piece([flower(x - 6, 870, 7, 5, 0.4)], paint("#fbd0df"), auto_shade=False, outline=2)


# ================================================================= families
# Bottoms, socks and shoes built from one description each; every row is its own cut.

from .registry import FREE, BLOSSOM, OCEAN, AUTUMN, SPRING  # noqa: E402
from .wear_upper import _bow, _buttons  # noqa: E402


def _skirt_item(s, col, y1=704, w1=98, power=0.8, hem="curve", amp=9.0, n=5, pleats=0, band=True, buttons=0,
                bow=False, tiers=0, lining=None, belt_col=None):
    pt = paint(col)
    s.main_fill = col   # the designed colour, though the lining is drawn first
    if lining:
        s.piece([skirt(590, y1 + 12, 62, w1 + 4, power, "scallop", 9, 8)], paint(lining))
    details = [_waistband(598)] if band else []
    if pleats:
        details += pleat_lines(586, y1, 62, w1, power, pleats, 0.2)
    details += tier_lines(586, y1, 62, w1, power, tiers, 600)
    s.piece([skirt(586, y1, 62, w1, power, hem, amp, n)], pt, details=details)
    if belt_col:
        s.piece([smooth([(336, 586, "c"), (464, 586, "c"), (466, 600, "c"), (334, 600, "c")])], paint(belt_col))
    for k in range(buttons):
        s.piece([circle(400, 618 + k * 24, 5)], paint(lighter(col, 0.6)), auto_shade=False, outline=2.2)
    if bow:
        _bow(s, 436, 596, 13, lighter(col, 0.5))


def _trousers(s, col, t1=0.975, flare=0.0, baggy=0.0, cuffs=False, pockets=True, drawstring=False, stripe=None,
              bib=False):
    pt = paint(col)
    details = [_waistband(), inseam(700 if t1 > 0.4 else 712)]
    if pockets:
        details += _pockets() + [_fly()]
    details += _both(leg_line, t1, flare=flare, up=10 if t1 > 0.5 else 8, d=D_PANTS + baggy * 0.5)
    fills = []
    if stripe:
        for sd in (1, -1):
            x = 400 + sd * 64
            fills.append((rect(x - 3, 620, 6, 300), stripe))
    s.piece([hip_piece()] + legs_cover(t1, flare=flare, baggy=baggy), pt, fills=fills, details=details)
    if cuffs:
        for sd in (1, -1):
            (x, y), _ = polyline_at(LEG, t1 - 0.02)
            x = x if sd > 0 else 2 * CX - x
            r = leg_r(t1) + D_PANTS + flare + baggy * 0.5 + 4
            s.piece([rect(x - r, y - 8, 2 * r, 16, 5)], pt, auto_shade=False)
    if drawstring:
        for x in (392, 408):
            s.path(smooth([(x, 600), (x + (x - 400) * 0.6, 626)], False), stroke=WHITE, width=3.5)
    if bib:
        b = smooth([(364, 536, "c"), (436, 536, "c"), (440, 600, "c"), (360, 600, "c")])
        s.piece([b], pt, details=[smooth([(380, 556), (420, 556)], False)])
        for sd in (1, -1):
            pts = [(strap_x(540), 540), (strap_x(496), 496)]
            s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.line, width=13)
            s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.fill, width=7)
        _buttons(s, [(372, 546), (428, 546)], lighter(col, 0.6), 4.5)


_SKIRTS = [
    ("bottom_mini", "Mini Skirt", FREE, "#f48fb1", dict(y1=672, w1=84, power=0.9, hem="straight")),
    ("bottom_midi", "Midi Skirt", FREE, "#a9d3b0", dict(y1=780, w1=112, power=1.0, pleats=4)),
    ("bottom_bubble", "Bubble Skirt", FREE, "#fde08a", dict(y1=684, w1=104, power=0.4, hem="scallop", amp=8, n=6)),
    ("bottom_tiered", "Tiered Skirt", FREE, "#cfb9ee", dict(y1=748, w1=116, tiers=2, hem="scallop", n=6)),
    ("bottom_wrap_skirt", "Wrap Skirt", FREE, "#f7a094", dict(y1=720, w1=100, hem="petal", n=3, bow=True)),
    ("bottom_pencil", "Pencil Skirt", FREE, "#7f86d6", dict(y1=740, w1=70, power=1.0, hem="straight", band=True)),
    ("bottom_ruffle", "Ruffle Skirt", FREE, "#f9c3d3", dict(y1=690, w1=100, lining="#fffaf8", belt_col="#f48fb1")),
    ("bottom_box_pleat", "Box Pleats", FREE, "#a9d5f2", dict(y1=710, w1=104, hem="straight", pleats=8)),
    ("bottom_button", "Button Skirt", FREE, "#c99a7e", dict(y1=724, w1=96, hem="curve", buttons=4)),
    ("bottom_ballet", "Ballet Skirt", REWARD, "#e2c8f2", dict(y1=700, w1=120, power=0.35, hem="scallop", amp=10,
                                                              n=8, lining="#fbd3e0")),
    ("bottom_sakura", "Petal Mini", SPRING, "#fbd3e0", dict(y1=686, w1=100, power=0.6, hem="petal", n=5,
                                                             belt_col="#f48fb1")),
    ("bottom_fin", "Fin Skirt", OCEAN, "#93c9d8", dict(y1=842, w1=132, power=3.0, hem="scallop", amp=14, n=6)),
]
for _fn, _name, _coll, _col, _cut in _SKIRTS:
    item("pants", _fn, _name, _coll)((lambda col, cut: lambda s: _skirt_item(s, col, **cut))(_col, _cut))

_TROUSERS = [
    ("bottom_wide", "Wide Trousers", FREE, "#fff2dc", dict(t1=0.975, flare=14)),
    ("bottom_capri", "Capri Pants", FREE, "#b5e6cd", dict(t1=0.7, cuffs=True)),
    ("bottom_cargo", "Cargo Pants", FREE, "#a9d3b0", dict(t1=0.975, baggy=8, cuffs=True)),
    ("bottom_bermuda", "Long Shorts", FREE, "#a9d5f2", dict(t1=0.46, baggy=3)),
    ("bottom_track", "Track Pants", FREE, "#b7bcf2", dict(t1=0.975, baggy=4, pockets=False, drawstring=True,
                                                          stripe="#fffaf8")),
    ("bottom_shortalls", "Dungarees", REWARD, "#f7a8c0", dict(t1=0.975, flare=4, bib=True, pockets=False)),
    ("bottom_autumn", "Cord Trousers", AUTUMN, "#c99a7e", dict(t1=0.975, flare=6, cuffs=True)),
]
for _fn, _name, _coll, _col, _cut in _TROUSERS:
    item("pants", _fn, _name, _coll, order=36 if _cut.get("bib") else 0)(
        (lambda col, cut: lambda s: _trousers(s, col, **cut))(_col, _cut))


def _sock_item(s, col, t0, rib=False, frill=False, bow=False, stripes=0, dots_=False, cuff=False):
    pt = paint(col)
    fills = []
    if stripes:
        fills += stripes_on_legs(t0 + 0.04, 0.95, stripes, lighter(col, 0.6), 7)
    if dots_:
        for sd in (1, -1):
            pts = [leg_at(lerp(t0 + 0.05, 0.93, k / 5)) for k in range(6)]
            fills += [("".join(circle(x if sd > 0 else 2 * CX - x, y, 3.5) for x, y in pts), lighter(col, 0.6))]
    details = []
    if rib:
        for sd in (1, -1):
            for k in (-8, 0, 8):
                a, b = leg_at(t0 + 0.03), leg_at(min(0.96, t0 + 0.12))
                xa, xb = a[0] + k, b[0] + k
                if sd < 0:
                    xa, xb = 2 * CX - xa, 2 * CX - xb
                details.append(smooth([(xa, a[1]), (xb, b[1])], False))
    _sock_piece(s, t0, pt, fills=fills, details=details,
                frill=(lighter(col, 0.7), darker(col, 0.3)) if frill else None)
    if cuff:
        for sd in (1, -1):
            (x, y), _ = polyline_at(LEG, t0 + 0.02)
            x = x if sd > 0 else 2 * CX - x
            r = leg_r(t0) + 6
            s.piece([rect(x - r, y - 4, 2 * r, 16, 6)], paint(lighter(col, 0.5)), auto_shade=False)
    if bow:
        for sd in (1, -1):
            (x, y), _ = polyline_at(LEG, t0 + 0.03)
            _bow(s, (x if sd > 0 else 2 * CX - x) + 10 * sd, y + 6, 9, lighter(col, 0.4), tails=False)


_SOCKS = [
    ("socks_crew", "Crew Socks", FREE, "#fffaf8", dict(t0=0.8, rib=True)),
    ("socks_knee", "Knee Socks", FREE, "#7f86d6", dict(t0=0.42, cuff=True)),
    ("socks_bow_ankle", "Bow Socks", FREE, "#f9c3d3", dict(t0=0.86, bow=True)),
    ("socks_ribbed_knee", "Ribbed Knees", FREE, "#a9d3b0", dict(t0=0.44, rib=True)),
    ("socks_over_knee", "Over Knee", FREE, "#5e5a78", dict(t0=0.3, cuff=True)),
    ("socks_dotty", "Dotty Socks", FREE, "#fde08a", dict(t0=0.66, dots_=True)),
    ("socks_frill_ankle", "Frill Anklets", REWARD, "#cfb9ee", dict(t0=0.88, frill=True)),
    ("socks_stripe_tights", "Stripe Tights", FREE, "#f7a094", dict(t0=0.04, stripes=9)),
    ("socks_sakura", "Petal Socks", SPRING, "#fbd3e0", dict(t0=0.62, frill=True, dots_=True)),
    ("socks_autumn", "Wool Socks", AUTUMN, "#e88d5a", dict(t0=0.58, rib=True, cuff=True)),
]
for _fn, _name, _coll, _col, _cut in _SOCKS:
    item("sock", _fn, _name, _coll)((lambda col, cut: lambda s: _sock_item(s, col, **cut))(_col, _cut))


def _shoe_item(s, col, top_t=0.985, grow=5.0, sole=None, sole_h=7.0, laces=False, strap=False, bow=False,
               buckle=False, heel=False, toe_cap=False, fluff=None, top_line=False, pompom=False, cut=None,
               square=False, tongue=False, checks=False, studs=None, block=None, fringe=False, petals=False,
               ankle_strap=False, cage=False, t_strap=False, shell=None, big_bow=False):
    """One shoe of the family. cut (edge, dip): a low shoe showing the instep (_low_shoe); square: a
    blunt box toe; tongue: a loafer's tab standing above the top; checks: a checkerboard upper; studs:
    a row of nail heads of that colour; block: a chunky sole of that colour, wider than the upper;
    fringe: a moccasin's fringed collar; petals: petals standing on the top edge; ankle_strap: a strap
    with a buckle round the ankle; cage: a jelly sandal's open lattice; t_strap: a sandal's T-strap;
    shell: a seashell of that colour on the strap; big_bow: a bow standing over the toe."""
    s.main_fill = col   # the designed colour, though heels are drawn first
    pt = paint(col)
    if cage or t_strap:
        _sandal_item(s, pt, cage, shell)
        return
    details = []
    if laces:
        for x in _feet_x():
            details += [smooth([(x - 8, 866 + k * 7), (x + 8, 868 + k * 7)], False) for k in range(2)]
    if top_line and top_t < 0.985:
        details += _both(sock_top_line, top_t, d=grow, down=8)
    fills = _sole(sole or darker(col, 0.3), sole_h, grow)
    if toe_cap:
        for x in _feet_x():
            fills.append((ellipse(x + 4, FOOT[1] + 4, FOOT_RX * 0.8, FOOT_RY * 0.9), lighter(col, 0.55)))
    if heel:
        for x in _feet_x():
            s.piece([rect(x - 4 + (8 if x > CX else -8), FOOT[1] + 8, 9, 22, 3)], paint(darker(col, 0.2)),
                    auto_shade=False, outline=3)
    if block:
        s.piece([rect(x - 30, FOOT[1] + 8, 60, 20, 7) for x in _feet_x()], paint(block),
                details=[smooth([(x - 22, FOOT[1] + 18), (x - 4, FOOT[1] + 16), (x + 20, FOOT[1] + 19)], False)
                         for x in _feet_x()])
    if checks:
        # darker squares: a tint multiplies the art, so a lighter check would all but vanish in any colour
        fills = [(rect(x0, y0, 8, 8), darker(col, 0.2)) for x0 in range(300, 500, 8) for y0 in range(856, 900, 8)
                 if (x0 // 8 + y0 // 8) % 2] + fills
    if cut:
        shapes = [_low_shoe(x, grow, cut[0], cut[1]) for x in _feet_x()]
    elif square:
        shapes = [rect(x - 25, 870, 50, 32, 11) for x in _feet_x()]
    else:
        shapes = shoe_shapes("", top_t, grow=grow)
    if tongue:
        shapes += [rect(x - 11, 858, 22, 24, 9) for x in _feet_x()]
        details += [smooth([(x - 13, 874), (x - 12, 888), (x, 893), (x + 12, 888), (x + 13, 874)], False)
                    for x in _feet_x()]
    if fringe:
        for x in _feet_x():
            zigzag = [(x - 24 + i * 8, 852 if i % 2 else 870, "c") for i in range(7)]
            shapes.append(smooth(zigzag + [(x + 24, 880, "c"), (x - 24, 880, "c")]))
            details += [(smooth([(x - 14 + i * 5.6, 882 + 6 * math.sin(math.pi * i / 5)),
                                 (x - 12 + i * 5.6, 885 + 6 * math.sin(math.pi * i / 5))], False), pt.line, 2.4)
                        for i in range(6)]
    if petals:
        for x in _feet_x():
            shapes += [ellipse(x + dx, 876 - abs(dx) * 0.2, 7.5, 11, dx * 1.6) for dx in (-13, 0, 13)]
            details += [smooth([(x + dx, 884), (x + dx * 1.1, 870)], False) for dx in (-13, 0, 13)]
    s.piece(shapes, pt, fills=fills, details=details)
    for x in _feet_x():
        if studs:
            for i in range(5):
                a = math.pi * (0.15 + 0.7 * i / 4)
                s.piece([circle(x + 22 * math.cos(a), FOOT[1] + 2 + 12 * math.sin(a), 2.6)], paint(studs),
                        auto_shade=False, outline=1.5)
        if ankle_strap:
            cx, r = _ankle(x, 858)
            _strap(s, smooth([(cx - r - 3, 860), (cx, 863), (cx + r + 3, 860)], False), pt, 5)
            s.piece([rect(cx + (r - 6 if x > CX else -r - 2), 856, 8, 9, 2)], paint("#f6cf6a"), auto_shade=False,
                    outline=2)
        if big_bow:
            _bow(s, x, 868, 14, lighter(col, 0.45), tails=False)
        if strap:
            s.path(smooth([(x - 20, 872), (x, 864), (x + 20, 872)], False), stroke=pt.line, width=9)
            s.path(smooth([(x - 20, 872), (x, 864), (x + 20, 872)], False), stroke=pt.fill, width=4)
        if buckle:
            s.piece([rect(x - 6, 864, 12, 10, 2)], paint("#f6cf6a"), auto_shade=False, outline=2)
        if bow:
            _bow(s, x, 874, 9, lighter(col, 0.45), tails=False)
        if pompom:
            s.piece([circle(x, 866, 9)], paint(lighter(col, 0.7)), auto_shade=False, outline=2.5)
    if fluff:
        for x in _feet_x():
            (lx, ly), _ = polyline_at(LEG, top_t)
            r = leg_r(top_t) + grow + 6
            cx = lx if x > CX else 2 * CX - lx
            s.piece([smooth([(cx - r, ly + 8, "c")] + [(cx - r + i * r / 3, ly - 6 + (0 if i % 2 else 6)) for i in
                                                      range(1, 6)] + [(cx + r, ly + 8, "c"), (cx + r, ly + 20, "c"),
                                                                      (cx - r, ly + 20, "c")])], paint(fluff))


def _sandal_item(s, pt, cage, shell):
    """An open sandal: a sole under the foot and straps over it (a jelly cage, or a T-strap)."""
    s.piece([ellipse(x, 895, 26, 8) for x in _feet_x()], pt, auto_shade=False,
            details=[(smooth([(x - 20, 896), (x + 20, 896)], False), lighter(pt.fill, 0.5), 2.5) for x in _feet_x()])
    for x in _feet_x():
        if cage:
            for d in ([(x - 22, 890), (x - 14, 874), (x, 868), (x + 14, 874), (x + 22, 890)],
                      [(x - 10, 892), (x - 6, 870)], [(x + 10, 892), (x + 6, 870)], [(x, 893), (x, 868)],
                      [(x - 19, 882), (x, 879), (x + 19, 882)]):
                _strap(s, smooth(d, False), pt, 4)
            s.path(smooth([(x - 11, 873), (x - 4, 870)], False), stroke="#ffffff", width=2, opacity=0.8)
        else:
            cx, r = _ankle(x, 860)
            _strap(s, smooth([(cx - r - 3, 858), (cx, 862), (cx + r + 3, 858)], False), pt, 5)
            _strap(s, smooth([(x, 891), (x, 876), (cx, 862)], False), pt, 5)
            _strap(s, smooth([(x - 22, 892), (x, 884), (x + 22, 892)], False), pt, 5)
        if shell:
            y = 876 if cage else 882
            s.piece([smooth([(x - 12, y + 6, "c"), (x - 11, y - 5), (x, y - 11), (x + 11, y - 5), (x + 12, y + 6, "c"),
                             (x, y + 10, "c")])], paint(shell),
                    details=[smooth([(x, y + 8), (x + dx * 12, y - 7)], False) for dx in (-0.55, 0, 0.55)])


_SHOES = [
    ("shoes_loafers", "Loafers", FREE, "#c99a7e", dict(top_t=0.985, tongue=True, buckle=True, sole_h=6)),
    ("shoes_high_tops", "High Tops", FREE, "#f7a094", dict(top_t=0.8, laces=True, toe_cap=True, top_line=True,
                                                           sole="#fffaf8", sole_h=9)),
    ("shoes_heels", "Little Heels", FREE, "#f48fb1", dict(grow=4, cut=(874, 13), heel=True, ankle_strap=True)),
    ("shoes_chelsea", "Chelsea Boots", FREE, "#8f6655", dict(top_t=0.74, grow=5, top_line=True, sole_h=8)),
    ("shoes_slip_ons", "Slip-Ons", FREE, "#a9d5f2", dict(cut=(870, 0), checks=True, sole="#fffaf8", sole_h=10)),
    ("shoes_tall_boots", "Tall Boots", FREE, "#5e5a78", dict(top_t=0.36, grow=6, top_line=True, buckle=True)),
    ("shoes_clogs", "Clogs", FREE, "#fde08a", dict(top_t=0.99, grow=8, sole_h=0, block="#c99a7e",
                                                   studs="#f6cf6a")),
    ("shoes_bow_flats", "Bow Pumps", FREE, "#e2c8f2", dict(square=True, big_bow=True, heel=True)),
    ("shoes_mocs", "Moccasins", FREE, "#e7b48e", dict(top_t=0.95, fringe=True)),
    ("shoes_fur_boots", "Fluffy Boots", REWARD, "#f9c3d3", dict(top_t=0.7, grow=7, fluff="#fffaf8")),
    ("shoes_jelly", "Jelly Shoes", FREE, "#b5e6cd", dict(cage=True)),
    ("shoes_sakura", "Petal Pumps", BLOSSOM, "#fbd3e0", dict(cut=(880, 2), petals=True)),
    ("shoes_shell", "Shell Sandals", OCEAN, "#93c9d8", dict(t_strap=True, shell="#fbd0c0")),
    ("shoes_autumn", "Lace-Up Boots", AUTUMN, "#a8683f", dict(top_t=0.68, laces=True, top_line=True, sole_h=9)),
]
for _fn, _name, _coll, _col, _cut in _SHOES:
    item("shoe", _fn, _name, _coll, order=32 if _cut.get("top_t", 1.0) < 0.6 else 0)(
        (lambda col, cut: lambda s: _shoe_item(s, col, **cut))(_col, _cut))

"""Tops, dresses and coats."""

from .svgkit import (paint, tint_paint, smooth, poly, sym, ellipse, circle, rect, heart, star, flower,
                     sparkle, lerp, mirror_pts, darker, lighter, DETAIL)
from .anatomy import CX, torso_hw, mirror, arm_at, ARM, strap_x
from .clothes import *
from .registry import item, REWARD, LOLITA, WINTER, BEACH, FAIRY, STARRY, CANDY

WHITE = "#fffaf8"


def _crew_rib():
    return smooth([(371, 494), (400, 510), (429, 494)], False)


def _buttons(svg, xs_ys, col, r=5.5):
    for x, y in xs_ys:
        svg.piece([circle(x, y, r)], paint(col), auto_shade=False, outline=2.2,
                  his=[circle(x - 1.5, y - 1.5, r * 0.4)])


def _bow(svg, x, y, w, col, tails=True, pt=None):
    """A ribbon bow centred at (x, y), width 2w."""
    p = pt or paint(col)
    shapes = []
    if tails:
        shapes += [smooth([(x - 4, y + 2), (x - w * 0.55, y + w * 0.95, "c"), (x - w * 0.28, y + w * 0.8),
                           (x - w * 0.1, y + w * 1.0, "c"), (x + 2, y + 4)]),
                   smooth([(x + 4, y + 2), (x + w * 0.55, y + w * 0.95, "c"), (x + w * 0.28, y + w * 0.8),
                           (x + w * 0.1, y + w * 1.0, "c"), (x - 2, y + 4)])]
    shapes += [smooth([(x, y, "c"), (x - w * 0.7, y - w * 0.55), (x - w, y - w * 0.2), (x - w * 0.95, y + w * 0.3),
                       (x - w * 0.6, y + w * 0.45)]),
               smooth([(x, y, "c"), (x + w * 0.7, y - w * 0.55), (x + w, y - w * 0.2), (x + w * 0.95, y + w * 0.3),
                       (x + w * 0.6, y + w * 0.45)])]
    svg.piece(shapes, p, details=[smooth([(x - w * 0.2, y - 2), (x - w * 0.6, y - w * 0.15)], False),
                                   smooth([(x + w * 0.2, y - 2), (x + w * 0.6, y - w * 0.15)], False)])
    svg.piece([ellipse(x, y, w * 0.22, w * 0.26)], p)


def _ruffle_band(x0, x1, y, h, n):
    """A gathered ruffle strip with a scalloped lower edge."""
    pts = [(x0, y - h / 2, "c"), (x1, y - h / 2, "c")]
    for i in range(n + 1):
        x = lerp(x1, x0, i / n)
        pts.append((x, y + h / 2, "c"))
        if i < n:
            pts.append((lerp(x1, x0, (i + 0.5) / n), y + h / 2 + h * 0.45))
    return smooth(pts)


def _ruffle_lines(x0, x1, y, h, n):
    out = []
    for i in range(1, n):
        x = lerp(x0, x1, i / n)
        out.append(smooth([(x, y - h * 0.2), (x, y + h * 0.55)], False))
    return out


# ================================================================= tops

@item("top", "top_basic_tee", "Basic Tee", colorable=True, design="#a9d5f2")
def top_basic_tee(s):
    s.piece([torso_piece("crew", 620)] + sleeves(0.32), tint_paint(), details=cuff_lines(0.32) + [_crew_rib()])


@item("top", "top_striped_tee", "Striped Tee", colorable=False)
def top_striped_tee(s):
    s.piece([torso_piece("boat", 620)] + sleeves(0.34), paint(WHITE),
            fills=hstripes(510, 650, 24, 11, "#9fc9ef"), details=cuff_lines(0.34))


@item("top", "top_heart_tee", "Heart Tee")
def top_heart_tee(s):
    s.piece([torso_piece("crew", 620)] + sleeves(0.3), paint("#f9c3d3"),
            fills=[(heart(400, 566, 33), WHITE), (heart(400, 566, 26), "#ef7fa5")],
            details=cuff_lines(0.3) + [_crew_rib()], his=[heart(392, 556, 6)])


@item("top", "top_tank", "Mint Tank Top")
def top_tank(s):
    s.piece([torso_piece("scoop", 622, sleeveless=True, hem="curve", hem_amp=6)], paint("#b5e6cd"),
            details=[smooth([(364, 500), (376, 530), (400, 536), (424, 530), (436, 500)], False)])


@item("top", "top_peterpan", "Peter Pan Top")
def top_peterpan(s):
    s.piece([torso_piece("crew", 618, hem="curve", hem_amp=5)] + sleeves(0.26, puff=9), paint("#fff2dc"),
            details=sleeve_gathers(0.26) + cuff_lines(0.26, puff=0))
    flap = [(401, 500, "c"), (428, 488, "c"), (448, 496), (450, 516), (432, 530), (410, 526), (401, 512, "c")]
    s.piece([smooth(flap), smooth(mirror(flap))], paint(WHITE, line="#d99aa8"),
            details=[(smooth([(410, 515), (428, 520), (442, 510)], False), "#f4c4cf", 2.5),
                     (smooth(mirror([(410, 515), (428, 520), (442, 510)]), False), "#f4c4cf", 2.5)])
    _buttons(s, [(400, 548), (400, 574), (400, 600)], "#f7a8c0")


@item("top", "top_sweater", "Cosy Sweater")
def top_sweater(s):
    pt = paint("#cfb9ee")
    s.piece([torso_piece("crew", 634)] + sleeves(0.97, puff=4), pt,
            fills=[(hband(614, 24, D_TOP + 4), darker(pt.fill, 0.06))] + [],
            details=cuff_lines(0.97, back=0.08) + [_crew_rib(), hline(614, D_TOP + 4)]
            + [smooth([(x, 618), (x, 632)], False) for x in range(344, 462, 12)])


@item("top", "top_hoodie", "Comfy Hoodie")
def top_hoodie(s):
    pt = paint("#ffcdb3")
    s.piece([torso_piece("scoop", 632)] + sleeves(0.97, puff=5), pt,
            fills=[(hband(614, 24, D_TOP + 4), darker(pt.fill, 0.05))],
            details=cuff_lines(0.97, back=0.08) + [hline(614, D_TOP + 4)])
    hood = [(401, 522, "c"), (437, 490, "c"), (460, 494), (470, 510), (452, 530), (424, 540), (401, 540, "c")]
    s.piece([smooth(hood), smooth(mirror(hood))], pt)
    pocket = smooth([(356, 580, "c"), (444, 580, "c"), (458, 612, "c"), (342, 612, "c")])
    s.piece([pocket], pt, auto_shade=False, details=[])
    for x in (388, 412):
        s.path(smooth([(x, 530), (x + (x - 400) * 0.2, 556), (x + (x - 400) * 0.1, 574)], False),
               stroke=WHITE, width=4)
        s.path(circle(x + (x - 400) * 0.1, 577, 4.5), fill=WHITE, stroke=pt.line, width=2)


@item("top", "top_offshoulder", "Off-Shoulder")
def top_offshoulder(s):
    pt = paint("#fde6a0")
    s.piece([torso_piece("straight", 620, hem="curve", hem_amp=6)], pt)
    s.piece([_ruffle_band(318, 482, 540, 26, 9)], pt, details=_ruffle_lines(318, 482, 540, 26, 9))


@item("top", "top_sailor", "Sailor Top", colorable=False)
def top_sailor(s):
    navy = "#8d9ae0"
    s.piece([torso_piece("v", 622)] + sleeves(0.32), paint(WHITE), details=cuff_lines(0.32))
    collar = [(401, 548, "c"), (431, 488, "c"), (462, 497), (474, 520, "c"), (440, 544), (410, 560, "c")]
    s.piece([smooth(collar), smooth(mirror(collar))], paint(navy),
            details=[(smooth([(436, 498), (456, 514), (434, 536)], False), WHITE, 3.2),
                     (smooth(mirror([(436, 498), (456, 514), (434, 536)]), False), WHITE, 3.2)])
    _bow(s, 400, 556, 22, "#f28fa8")


@item("top", "top_polo", "Polo Shirt")
def top_polo(s):
    pt = paint("#acd6b3")
    s.piece([torso_piece("crew", 620)] + sleeves(0.32), pt, details=cuff_lines(0.32) +
            [smooth([(400, 504), (400, 540)], False)])
    col = [(401, 503, "c"), (424, 487, "c"), (440, 494), (436, 524, "c"), (412, 514)]
    s.piece([smooth(col), smooth(mirror(col))], paint(WHITE))
    _buttons(s, [(400, 520), (400, 536)], WHITE, 4)


@item("top", "top_bow_blouse", "Bow Blouse")
def top_bow_blouse(s):
    s.piece([torso_piece("crew", 622, hem="curve", hem_amp=5)] + sleeves(0.95, bell=12), paint(WHITE),
            details=cuff_lines(0.95, bell=12, back=0.03) + [_crew_rib()])
    _bow(s, 400, 508, 26, "#f6a3bf")


@item("top", "top_jersey", "Sporty Jersey")
def top_jersey(s):
    pt = paint("#f7a094")
    s.piece([torso_piece("v", 622)] + sleeves(0.34), pt,
            details=cuff_lines(0.34) + cuff_lines(0.26, back=0.0))
    s.path(smooth([(372, 492), (400, 532, "c"), (428, 492)], False), stroke=WHITE, width=5)
    s.piece([star(400, 576, 22, 10)], paint(WHITE), auto_shade=False, outline=2.5)


@item("top", "top_star_tee", "Star Tee", coll=REWARD)
def top_star_tee(s):
    s.piece([torso_piece("crew", 620)] + sleeves(0.3), paint("#b7bcf2"),
            fills=[(star(400, 566, 40, 19), WHITE), (star(400, 566, 32, 15), "#fde08a")]
            + scatter(lambda x, y, r: sparkle(x, y, r), [(352, 530), (452, 600), (446, 528)], WHITE, 7),
            details=cuff_lines(0.3) + [_crew_rib()])


@item("top", "top_lace_cami", "Lace Cami", coll=REWARD)
def top_lace_cami(s):
    pt = paint("#e2c8f2")
    body = torso_piece("straight", 616, hem="scallop", hem_amp=8)
    s.piece([body], pt, fills=dots(340, 560, 460, 600, 16, 2.2, WHITE),
            details=[smooth([(340, 546), (400, 548), (460, 546)], False)])
    top = smooth([(336, 530, "c")] + [(336 + i * 8, 530 + (-6 if i % 2 else 0)) for i in range(1, 16)] + [(464, 530, "c"),
                 (464, 542, "c"), (336, 542, "c")])
    s.piece([top], paint(WHITE, line="#c59ad8"), auto_shade=False)
    for sd in (1, -1):
        pts = [(strap_x(534), 534), (strap_x(495), 495)]
        s.path(smooth(mirror(pts) if sd < 0 else pts, False), stroke=pt.line, width=11)
        s.path(smooth(mirror(pts) if sd < 0 else pts, False), stroke=pt.fill, width=5.5)


@item("top", "top_fairisle", "Nordic Knit", coll=WINTER)
def top_fairisle(s):
    pt = paint("#a8d2f0")
    zig = smooth([(300, 548, "c")] + [(300 + i * 12, 548 + (8 if i % 2 else 0), "c") for i in range(1, 18)], False)
    flakes = "".join(sparkle(x, 566, 7, 0.3) for x in range(340, 470, 30))
    s.piece([torso_piece("turtle", 634)] + sleeves(0.97, puff=4), pt,
            fills=[(hband(536, 46, D_TOP + 4), WHITE), (flakes, "#e889ad")] +
            [(hband(614, 24, D_TOP + 4), darker(pt.fill, 0.06))],
            details=[(zig, "#7fb0de", 4), hline(614, D_TOP + 4)] + cuff_lines(0.97, back=0.08)
            + [smooth([(x, 618), (x, 632)], False) for x in range(344, 462, 12)]
            + [smooth([(378, 484), (378, 492)], False), smooth([(390, 486), (390, 494)], False),
               smooth([(410, 486), (410, 494)], False), smooth([(422, 484), (422, 492)], False)])


@item("top", "top_frill_blouse", "Frilly Blouse", coll=LOLITA, colorable=False)
def top_frill_blouse(s):
    s.piece([torso_piece("crew", 622, hem="curve", hem_amp=5)] + sleeves(0.28, puff=11), paint(WHITE),
            details=sleeve_gathers(0.28) + cuff_lines(0.28))
    jabot = []
    for i, y in enumerate((512, 536, 560, 584)):
        w = 20 - i * 2
        jabot.append(smooth([(400 - w, y - 6), (400, y - 10), (400 + w, y - 6), (400 + w + 2, y + 10, "c"),
                             (400 + w / 2, y + 4), (400, y + 12, "c"), (400 - w / 2, y + 4), (400 - w - 2, y + 10, "c")]))
    s.piece(jabot, paint(WHITE, line="#d8a6bd"))
    s.piece([_ruffle_band(376, 424, 492, 14, 5)], paint(WHITE, line="#d8a6bd"))
    _bow(s, 400, 498, 16, "#f48fb1", tails=True)


@item("top", "top_candy_stripe", "Candy Stripes", coll=CANDY, colorable=False)
def top_candy_stripe(s):
    stripes = "".join(poly([(x, 480), (x + 14, 480), (x - 46, 660), (x - 60, 660)]) for x in range(300, 560, 32))
    s.piece([torso_piece("scoop", 618, hem="scallop", hem_amp=8)] + sleeves(0.24, puff=10), paint(WHITE),
            fills=[(stripes, "#f9a9c6")], details=sleeve_gathers(0.24) + cuff_lines(0.24))
    _bow(s, 400, 520, 15, "#9fd9f0")


# ================================================================= dresses

def _dress_body(neck, sleeves_t=None, puff=0.0, bell=0.0, sleeveless=False, waist=596.0):
    shapes = [torso_piece(neck, waist + 14, sleeveless=sleeveless)]
    if sleeves_t:
        shapes += sleeves(sleeves_t, puff=puff, bell=bell)
    return shapes


@item("dress", "dress_sundress", "Sundress")
def dress_sundress(s):
    pt = paint("#fde39a")
    fl = scatter(lambda x, y, r: flower(x, y, r, 5, 0.45), grid_positions(320, 560, 520, 760, 44), WHITE, 9)
    cen = scatter(lambda x, y, r: circle(x, y, r), grid_positions(320, 560, 520, 760, 44), "#f6a77f", 3)
    s.piece(_dress_body("square", sleeveless=True) + [skirt(590, 742, 60, 112, 0.9, "curve", 10)], pt,
            fills=fl + cen, details=[waist_line(598, 5)])
    for sd in (1, -1):
        pts = [(strap_x(532), 532), (strap_x(494), 494)]
        s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.line, width=12)
        s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.fill, width=6.5)


@item("dress", "dress_party", "Tulle Party", design="#f8b6cc")
def dress_party(s):
    pt = paint("#f8b6cc")
    s.piece([skirt(592, 716, 62, 104, 0.55, "scallop", 12, 6)], paint("#fbd3e0"))
    s.piece(_dress_body("sweetheart") + [skirt(590, 700, 60, 98, 0.55, "scallop", 11, 5)], pt,
            fills=dots(330, 620, 470, 700, 22, 2.2, WHITE),
            details=[waist_line(598, 5)])
    _bow(s, 400, 598, 16, "#f48fb1", tails=False)


@item("dress", "dress_sailor", "Sailor Dress")
def dress_sailor(s):
    pt = paint("#aacdf2")
    s.piece(_dress_body("v", 0.3) + [skirt(590, 730, 60, 106, 0.8, "straight")], pt,
            details=cuff_lines(0.3) + [waist_line(598, 5)] + pleat_lines(590, 730, 60, 106, 0.8, 6, 0.3),
            fills=hstripes(712, 718, 30, 5, WHITE))
    collar = [(401, 548, "c"), (431, 488, "c"), (462, 497), (474, 520, "c"), (440, 544), (410, 560, "c")]
    s.piece([smooth(collar), smooth(mirror(collar))], paint(WHITE),
            details=[(smooth([(436, 498), (456, 514), (434, 536)], False), "#7d9fd8", 3.2),
                     (smooth(mirror([(436, 498), (456, 514), (434, 536)]), False), "#7d9fd8", 3.2)])
    _bow(s, 400, 556, 20, "#f28fa8")


@item("dress", "dress_pinafore", "Pinafore", colorable=False)
def dress_pinafore(s):
    s.piece(_dress_body("crew", 0.26, puff=8), paint(WHITE), details=sleeve_gathers(0.26) + [_crew_rib()])
    pt = paint("#a9d3b0")
    bib = smooth([(360, 540, "c"), (440, 540, "c"), (446, 600), (CX + torso_hw(600) + 5, 600, "c"),
                  (CX - torso_hw(600) - 5, 600, "c"), (354, 600)])
    s.piece([bib, skirt(590, 734, 60, 108, 0.8, "curve", 10)], pt,
            details=[waist_line(598, 5)] + pleat_lines(590, 734, 60, 108, 0.8, 5, 0.3))
    for sd in (1, -1):
        pts = [(strap_x(544), 544), (strap_x(496), 496)]
        s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.line, width=14)
        s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.fill, width=8)
    _buttons(s, [(368, 552), (432, 552)], "#fde39a")
    s.piece([smooth([(382, 648, "c"), (418, 648, "c"), (420, 676), (400, 684), (380, 676)])], pt,
            auto_shade=False, details=[heart(400, 664, 7)])


@item("dress", "dress_princess", "Princess Gown", coll=REWARD)
def dress_princess(s):
    pt = paint("#d5c0f3")
    s.piece([skirt(596, 868, 64, 178, 1.5, "scallop", 14, 7)], pt,
            fills=scatter(lambda x, y, r: sparkle(x, y, r), [(330, 780), (470, 760), (400, 830), (290, 840), (510, 840),
                                                            (420, 720), (360, 700)], WHITE, 8))
    s.piece(_dress_body("sweetheart", 0.22, puff=12), paint("#e4d3f8"), details=sleeve_gathers(0.22))
    s.piece([smooth([(338, 590, "c"), (462, 590, "c"), (464, 606, "c"), (336, 606, "c")])], paint("#f9c6d6"))
    s.piece([smooth([(388, 598, "c"), (400, 586), (412, 598, "c"), (400, 610)])], paint("#fde08a"), auto_shade=False,
            outline=3)


@item("dress", "dress_polka", "Polka Dress")
def dress_polka(s):
    pt = paint("#f7a49a")
    s.piece(_dress_body("crew", 0.3) + [skirt(590, 728, 60, 110, 0.85, "curve", 10)], pt,
            fills=dots(290, 500, 520, 760, 30, 6.5, WHITE), details=cuff_lines(0.3) + [waist_line(598, 5)])
    s.piece([smooth([(336, 591, "c"), (464, 591, "c"), (466, 605, "c"), (334, 605, "c")])], paint("#fbe0e4"))
    _bow(s, 440, 598, 14, "#fbe0e4", tails=True)


@item("dress", "dress_gingham", "Picnic Dress", colorable=False)
def dress_gingham(s):
    pt = paint("#f4f8ff", line="#7c9fd0")
    s.piece(_dress_body("square", 0.24, puff=9) + [skirt(590, 736, 60, 112, 0.8, "scallop", 10, 5)], pt,
            fills=gingham(280, 480, 540, 780, 18, "#8fb8ea", 0.42), details=sleeve_gathers(0.24) + [waist_line(598, 5)])
    s.piece([_ruffle_band(356, 444, 530, 12, 6)], paint(WHITE, line="#7c9fd0"))


@item("dress", "dress_slip", "Slip Dress", colorable=True, design="#e2c8f2")
def dress_slip(s):
    pt = tint_paint()
    s.piece(_dress_body("straight") + [skirt(590, 750, 60, 104, 1.0, "curve", 8)], pt,
            details=[smooth([(372, 640), (368, 740)], False), smooth([(430, 650), (436, 744)], False)])
    for sd in (1, -1):
        pts = [(strap_x(540), 540), (strap_x(494), 494)]
        s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.line, width=11)
        s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.fill, width=5.5)


@item("dress", "dress_sweater", "Sweater Dress")
def dress_sweater(s):
    pt = paint("#f1dcc4")
    cable = [smooth([(x, 500)] + [(x + (5 if i % 2 else -5), 500 + i * 14) for i in range(1, 16)], False)
             for x in (372, 400, 428)]
    s.piece(_dress_body("turtle", 0.97, puff=5) + [skirt(590, 722, 60, 86, 1.0, "straight")], pt,
            details=cable + cuff_lines(0.97, back=0.08) + [smooth([(320, 708), (480, 708)], False),
                                                           smooth([(378, 484), (378, 492)], False),
                                                           smooth([(422, 484), (422, 492)], False)])


@item("dress", "dress_ballerina", "Ballerina")
def dress_ballerina(s):
    pt = paint("#f9c5d6")
    s.piece([skirt(602, 690, 62, 104, 0.3, "zigzag", 12, 9)], paint("#fef0f4"))
    s.piece([skirt(600, 676, 62, 102, 0.3, "zigzag", 11, 8)], paint("#fde4ec"))
    s.piece([skirt(598, 662, 62, 98, 0.3, "zigzag", 10, 7)], paint("#fbd3e0"))
    s.piece(_dress_body("scoop", sleeveless=True, waist=600), pt, details=[waist_line(604, 5)])
    s.piece([flower(430, 518, 11, 5, 0.45)], paint("#fff4f8"), auto_shade=False)


@item("dress", "dress_lolita", "Lolita Dress", coll=LOLITA, colorable=False)
def dress_lolita(s):
    pink = "#f8b9cf"
    s.piece([skirt(596, 764, 62, 128, 0.7, "scallop", 12, 7)], paint(WHITE, line="#d9a0b8"))
    s.piece(_dress_body("square", 0.26, puff=12) + [skirt(590, 740, 60, 120, 0.7, "scallop", 12, 6)], paint(pink),
            fills=scatter(lambda x, y, r: heart(x, y, r), grid_positions(320, 640, 500, 730, 40), WHITE, 6),
            details=sleeve_gathers(0.26) + [waist_line(598, 5)])
    s.piece([_ruffle_band(372, 428, 532, 12, 5)], paint(WHITE, line="#d9a0b8"))
    s.piece([smooth([(336, 590, "c"), (464, 590, "c"), (466, 604, "c"), (334, 604, "c")])], paint("#f48fb1"))
    lace = [(388 if i % 2 == 0 else 412, 546 + i * 8) for i in range(6)]
    s.path(poly(lace, False), stroke="#d9648f", width=2.6)
    s.path(poly([(412 if i % 2 == 0 else 388, 546 + i * 8) for i in range(6)], False), stroke="#d9648f", width=2.6)
    s.path("".join(circle(x, 546 + i * 8, 2.4) for i in range(6) for x in (388, 412)), fill=WHITE,
           stroke="#d9648f", width=1.4)
    _bow(s, 400, 544, 12, "#f48fb1", tails=True)


@item("dress", "dress_swimsuit", "Swimsuit", coll=BEACH)
def dress_swimsuit(s):
    pt = paint("#ffb3a4")
    lt = 0.12
    body = [torso_piece("scoop", 660, sleeveless=True, d=3), hip_piece(600, 3, 686)]
    s.piece(body, pt, fills=dots(320, 500, 480, 700, 26, 5, WHITE))
    s.piece([skirt(640, 698, 72, 92, 0.6, "scallop", 8, 5)], pt, fills=dots(320, 640, 480, 720, 26, 5, WHITE))
    _bow(s, 400, 540, 14, "#fde08a", tails=False)


@item("dress", "dress_petal", "Petal Dress", coll=FAIRY)
def dress_petal(s):
    s.piece([skirt(594, 748, 62, 122, 0.7, "petal", 16, 5)], paint("#bfe7c9"),
            details=pleat_lines(594, 748, 62, 122, 0.7, 5, 0.4))
    s.piece(_dress_body("sweetheart") + [skirt(590, 716, 60, 108, 0.6, "petal", 16, 4)], paint("#f9c9dc"),
            details=pleat_lines(590, 716, 60, 108, 0.6, 4, 0.3) + [waist_line(598, 5)])
    for x, y in ((420, 596), (400, 600), (380, 596)):
        s.piece([flower(x, y, 9, 5, 0.4)], paint("#fff2a8"), auto_shade=False, outline=2.5)


@item("dress", "dress_nightsky", "Starlit Gown", coll=STARRY)
def dress_nightsky(s):
    pt = paint("#7f86d6")
    stars = scatter(lambda x, y, r: star(x, y, r, r * 0.45), [(330, 700), (452, 660), (380, 780), (500, 800),
                                                              (300, 820), (420, 840), (372, 640), (520, 740)], "#fff1a8", 9)
    dots_ = dots(300, 560, 520, 860, 24, 1.8, WHITE, op=0.8)
    s.piece(_dress_body("v", 0.97, bell=14) + [skirt(590, 872, 60, 164, 1.2, "curve", 10)], pt,
            fills=dots_ + stars + [(ellipse(400, 560, 18, 18), "#fff1a8")],
            details=cuff_lines(0.97, bell=14, back=0.03) + [waist_line(598, 5)])
    s.path(ellipse(408, 555, 15, 15), fill=pt.fill)


@item("dress", "dress_candy", "Candy Swirl", coll=CANDY)
def dress_candy(s):
    pt = paint("#b9e6f2")
    swirl = scatter(lambda x, y, r: circle(x, y, r), grid_positions(320, 640, 490, 740, 36), "#f9a9c6", 8)
    s.piece(_dress_body("sweetheart", 0.22, puff=10) + [skirt(590, 732, 60, 114, 0.55, "scallop", 12, 6)], pt,
            fills=swirl + scatter(lambda x, y, r: circle(x, y, r), grid_positions(320, 640, 490, 740, 36), WHITE, 3.5),
            details=sleeve_gathers(0.22) + [waist_line(598, 5)])
    s.piece([skirt(596, 744, 62, 118, 0.55, "scallop", 10, 7)], paint(WHITE, line="#9cc9d8"))
    _bow(s, 400, 598, 18, "#f9a9c6", tails=False)


# ================================================================= coats

def _open_panels(hem_y, d=D_COAT, gap=14.0, flare=0.0, lapel=True):
    """Two open coat fronts (right and left), each from its shoulder to the hem."""
    right = [(420, 484, "c"), (440, 488), (452 + d * 0.3, 492 - d * 0.5)]
    prof = torso_pts(504, hem_y, d)
    out = []
    for (x, y) in prof:
        hw = x - CX
        if flare and y > 600:
            hw += flare * ((y - 600) / max(1.0, hem_y - 600)) ** 1.2
        out.append((CX + min(hw, clearance(y) - 6) if y < 712 else CX + hw, y))
    right += out
    right[-1] = (right[-1][0], hem_y, "c")
    right += [(400 + gap + 2, hem_y + 3, "c"), (400 + gap, 600), (400 + gap + (24 if lapel else 6), 540, "c"),
              (424, 500)]
    return [smooth(right), smooth(mirror(right))]


def _lapel_lines(gap=14.0):
    pts = [(424, 492), (434, 526), (400 + gap + 24, 540)]
    return [smooth(pts, False), smooth(mirror(pts), False)]


@item("coat", "coat_denim", "Denim Jacket")
def coat_denim(s):
    pt = paint("#97b6de")
    s.piece(_open_panels(622) + sleeves(0.95, D_COAT), pt,
            details=_lapel_lines() + cuff_lines(0.95, D_COAT, back=0.06)
            + [smooth([(432, 560), (CX + torso_hw(560) + 6, 560)], False), smooth(mirror([(432, 560), (CX + torso_hw(560) + 6, 560)]), False),
               smooth([(420, 604), (CX + torso_hw(604) + 9, 604)], False), smooth(mirror([(420, 604), (CX + torso_hw(604) + 9, 604)]), False)]
            + [(smooth([(440, 544), (440, 558)], False), "#f3d38c", 2.5)])
    _buttons(s, [(448, 550), (352, 550)], "#f3d38c", 4)


@item("coat", "coat_cardigan", "Soft Cardigan")
def coat_cardigan(s):
    pt = paint("#e6cdf2")
    s.piece(_open_panels(646, gap=10, lapel=False) + sleeves(0.96, D_COAT, puff=3), pt,
            fills=[(hband(628, 24, D_COAT + 4), darker(pt.fill, 0.05))],
            details=cuff_lines(0.96, D_COAT, back=0.07) + [hline(628, D_COAT + 4)])
    _buttons(s, [(418, 560), (418, 590), (418, 618)], "#fbe3ee", 4.5)


@item("coat", "coat_raincoat", "Raincoat")
def coat_raincoat(s):
    pt = paint("#fde17f")
    s.piece([torso_piece("crew", 728, d=D_COAT, flare=26, hem="curve", hem_amp=6)] + sleeves(0.95, D_COAT, bell=6), pt,
            details=cuff_lines(0.95, D_COAT, bell=6, back=0.05) + [smooth([(400, 502), (400, 728)], False),
                                                                  smooth([(428, 640), (456, 640)], False),
                                                                  smooth(mirror([(428, 640), (456, 640)]), False)])
    col = [(401, 503, "c"), (426, 486, "c"), (446, 494), (444, 522, "c"), (414, 516)]
    s.piece([smooth(col), smooth(mirror(col))], pt)
    for y in (548, 590, 632, 674):
        s.piece([rect(386, y - 4, 28, 8, 4)], paint("#f9a66e"), auto_shade=False, outline=2.5)


@item("coat", "coat_blazer", "Smart Blazer")
def coat_blazer(s):
    pt = paint("#9aa4de")
    s.piece(_open_panels(652, gap=12) + sleeves(0.95, D_COAT), pt,
            details=_lapel_lines(12) + cuff_lines(0.95, D_COAT, back=0.06)
            + [smooth([(430, 616), (462, 616)], False), smooth(mirror([(430, 616), (462, 616)]), False)])
    s.piece([smooth([(346, 536), (352, 520), (364, 530)])], paint(WHITE), auto_shade=False, outline=2)
    _buttons(s, [(420, 600), (380, 600)], "#fde08a", 4.5)


@item("coat", "coat_bomber", "Bomber Jacket")
def coat_bomber(s):
    pt = paint("#a9d2b2")
    s.piece([torso_piece("crew", 632, d=D_COAT)] + sleeves(0.95, D_COAT, puff=6), pt,
            fills=[(hband(612, 26, D_COAT + 4), "#8fc39b")],
            details=cuff_lines(0.95, D_COAT, back=0.06) + [smooth([(400, 500), (400, 612)], False)]
            + [smooth([(x, 616), (x, 632)], False) for x in range(340, 470, 12)])
    s.piece([_ruffle_band(372, 428, 494, 12, 1)], paint("#8fc39b"))
    s.piece([rect(402, 506, 6, 12, 2)], paint("#fde08a"), auto_shade=False, outline=2)
    s.piece([circle(440, 560, 12)], paint("#fde08a"), auto_shade=False, outline=2.5, details=[heart(440, 560, 6)])


@item("coat", "coat_trench", "Trench Coat")
def coat_trench(s):
    pt = paint("#ead1ad")
    belt = [(hband(590, 16, D_COAT + 4), darker(pt.fill, 0.12))]
    s.piece(_open_panels(760, gap=12, flare=22) + sleeves(0.95, D_COAT), pt, fills=belt,
            details=_lapel_lines(12) + cuff_lines(0.95, D_COAT, back=0.06))
    s.piece([rect(438, 588, 20, 20, 3)], paint("#fff4e0"), auto_shade=False, outline=2.5)
    _buttons(s, [(428, 560), (428, 640), (372, 560), (372, 640)], "#c9a47e", 5)


@item("coat", "coat_varsity", "Varsity", colorable=False)
def coat_varsity(s):
    pt = paint("#f7b3c6")
    s.piece(sleeves(0.95, D_COAT), paint(WHITE), details=cuff_lines(0.95, D_COAT, back=0.06))
    s.piece(_open_panels(626, gap=10, lapel=False), pt,
            fills=[(hband(606, 26, D_COAT + 4), WHITE)], details=[hline(606, D_COAT + 4)])
    s.piece([star(448, 552, 14, 6)], paint("#fde08a"), auto_shade=False, outline=2.5)
    _buttons(s, [(418, 556), (418, 582)], WHITE, 4)


@item("coat", "coat_teddy", "Teddy Coat", coll=REWARD)
def coat_teddy(s):
    import math
    pt = paint("#fbf0e4", line="#c9ab8f")
    panels = _open_panels(700, gap=12, flare=14)
    sl = sleeves(0.93, D_COAT + 3, puff=6)
    s.piece(panels + sl, pt, fills=scatter(lambda x, y, r: circle(x, y, r), grid_positions(300, 500, 520, 720, 22),
                                          "#f1e0cd", 5),
            details=cuff_lines(0.93, D_COAT + 3, back=0.06) + _lapel_lines(12))
    _buttons(s, [(426, 580), (426, 630), (374, 580), (374, 630)], "#c9ab8f", 6)


@item("coat", "coat_puffer", "Puffy Parka", coll=WINTER)
def coat_puffer(s):
    pt = paint("#f9b2c2")
    body = torso_piece("turtle", 690, d=D_COAT + 2, flare=14, hem="curve", hem_amp=6)
    rings = [smooth([(300, y), (400, y + 8), (500, y)], False) for y in (540, 580, 620, 660)]
    s.piece([body] + sleeves(0.93, D_COAT + 2, puff=8), pt,
            details=rings + cuff_lines(0.93, D_COAT + 2, back=0.06) + cuff_lines(0.5, D_COAT + 6, back=0.0)
            + [smooth([(400, 486), (400, 692)], False)])
    s.piece([smooth([(352, 500, "c"), (360, 478), (380, 470), (400, 474), (420, 470), (440, 478), (448, 500, "c"),
                     (400, 506)])], paint(WHITE, line="#d9b8c2"))


@item("coat", "coat_star_capelet", "Star Capelet", coll=STARRY)
def coat_star_capelet(s):
    pt = paint("#6f78c8")
    cape = smooth(sym([(400, 482), (426, 480, "c"), (474, 494), (504, 530), (522, 574), (526, 590, "c"),
                       (490, 598), (450, 604), (400, 606)]))
    stars = scatter(lambda x, y, r: star(x, y, r, r * 0.45), [(330, 560), (372, 586), (452, 570), (494, 582),
                                                              (420, 540), (306, 584), (480, 540)], "#fff1a8", 8)
    s.piece([cape], pt, fills=stars + dots(300, 500, 520, 600, 20, 1.6, WHITE, op=0.8),
            under=[], details=[])
    s.piece([star(400, 498, 15, 7)], paint("#fde08a"), auto_shade=False, outline=3)


# ================================================================= families
# The garments below are built from one description each: neckline, sleeves, hem, waist and a motif.
# Each row is its own cut (no two rows differ only in colour), so every thumbnail reads apart.

from .registry import FREE, BLOSSOM, OCEAN, AUTUMN  # noqa: E402


def _motif(s, kind, x=400.0, y=566.0, col=WHITE, size=1.0):
    """A small print or trim on the chest."""
    if kind == "heart":
        s.piece([heart(x, y, 22 * size)], paint(col), auto_shade=False, outline=2.5)
    elif kind == "star":
        s.piece([star(x, y, 24 * size, 11 * size)], paint(col), auto_shade=False, outline=2.5)
    elif kind == "flower":
        s.piece([flower(x, y, 22 * size, 5, 0.4)], paint(col), auto_shade=False, outline=2.5,
                fills=[(circle(x, y, 7 * size), darker(col, 0.2))])
    elif kind == "cherry":
        s.path(smooth([(x - 12, y + 8), (x, y - 22), (x + 12, y + 8)], False), stroke="#6f9f6a", width=3.5)
        for dx in (-12, 12):
            s.piece([circle(x + dx, y + 14, 10 * size)], paint("#f27f8f"), auto_shade=False, outline=2.5,
                    his=[circle(x + dx - 3, y + 10, 2.5)])
    elif kind == "pocket":
        s.piece([rect(x + 18, y - 20, 30, 28, 5)], paint(col), auto_shade=False, outline=2.5,
                details=[smooth([(x + 20, y - 12), (x + 46, y - 12)], False)])
    elif kind == "bow":
        _bow(s, x, y, 18 * size, col)
    elif kind == "zip":
        s.path(smooth([(400, 490), (400, 618)], False), stroke="#9d92a2", width=4)
        s.piece([rect(395, 500, 10, 16, 3)], paint("#d9d4dc"), auto_shade=False, outline=2)
    elif kind == "buttons":
        _buttons(s, [(x, yy) for yy in (520, 548, 576, 604)], col, 4.5)
    elif kind == "shell":
        s.piece([smooth([(x - 20, y + 8, "c"), (x - 18, y - 10), (x, y - 20), (x + 18, y - 10), (x + 20, y + 8, "c"),
                         (x, y + 16, "c")])], paint(col), auto_shade=False, outline=2.5,
                details=[smooth([(x, y + 14), (x + dx, y - 14)], False) for dx in (-12, 0, 12)])
    elif kind == "leaf":
        s.piece([smooth([(x - 20, y + 14, "c"), (x - 14, y - 10), (x + 10, y - 20, "c"), (x + 12, y + 4)])],
                paint(col), auto_shade=False, outline=2.5, details=[smooth([(x - 16, y + 12), (x + 6, y - 12)], False)])


def _top(s, col, neck="crew", hem_y=620, sleeve_t=0.3, puff=0.0, bell=0.0, hem="straight", sleeveless=False,
         flare=0.0, band=False, ribs=False, straps=False, ruffle_hem=False, motif=None, motif_col=WHITE,
         collar=False, hem_amp=6.0):
    pt = paint(col)
    shapes = [torso_piece(neck, hem_y, sleeveless=sleeveless, flare=flare, flare_from=596, hem=hem,
                          hem_amp=hem_amp)]
    details = []
    if sleeve_t and not sleeveless and neck not in ("straight", "sweetheart", "halter"):
        shapes += sleeves(sleeve_t, puff=puff, bell=bell)
        details += cuff_lines(sleeve_t, puff=puff, bell=bell, back=0.05 if sleeve_t > 0.5 else 0.03)
        if puff:
            details += sleeve_gathers(sleeve_t)
    fills = []
    if band:
        fills.append((hband(hem_y - 20, 22, D_TOP + 4), darker(col, 0.06)))
        details.append(hline(hem_y - 20, D_TOP + 4))
        details += [smooth([(x, hem_y - 16), (x, hem_y - 2)], False) for x in range(344, 462, 12)]
    if ribs:
        details += [smooth([(x, 540 if neck in ("straight", "sweetheart") else 510), (x, hem_y - 4)], False)
                    for x in range(352, 456, 16)]
    if neck == "crew" and not collar:
        details.append(_crew_rib())
    s.piece(shapes, pt, fills=fills, details=details)
    if straps:
        for sd in (1, -1):
            pts = [(strap_x(536), 536), (strap_x(495), 495)]
            s.path(smooth(mirror(pts) if sd < 0 else pts, False), stroke=pt.line, width=10)
            s.path(smooth(mirror(pts) if sd < 0 else pts, False), stroke=pt.fill, width=5)
    if ruffle_hem:
        hw = torso_hw(hem_y) + D_TOP + 4
        s.piece([_ruffle_band(400 - hw, 400 + hw, hem_y, 18, 8)], pt, details=_ruffle_lines(400 - hw, 400 + hw, hem_y, 18, 8))
    if collar:
        flap = [(401, 500, "c"), (428, 488, "c"), (448, 496), (450, 516), (432, 530), (410, 526), (401, 512, "c")]
        s.piece([smooth(flap), smooth(mirror(flap))], paint(WHITE))
    if motif:
        _motif(s, motif, col=motif_col, y=520 if motif == "bow" else 566)


_TOPS = [
    # filename, name, collection, colour, cut
    ("top_crop_tee", "Crop Tee", FREE, "#fde08a", dict(hem_y=588, sleeve_t=0.28, motif="heart", motif_col="#fffaf8")),
    ("top_puff_blouse", "Puff Blouse", FREE, "#e2c8f2", dict(neck="square", hem_y=616, sleeve_t=0.26, puff=12)),
    ("top_vneck", "V-Neck Tee", FREE, "#b5e6cd", dict(neck="v", sleeve_t=0.34, motif="pocket")),
    ("top_long_tee", "Long Sleeve", FREE, "#a9d5f2", dict(sleeve_t=0.97, band=True)),
    ("top_turtleneck", "Turtleneck", FREE, "#ffcdb3", dict(neck="turtle", hem_y=630, sleeve_t=0.97, ribs=True)),
    ("top_cami", "Silk Cami", FREE, "#f48fb1", dict(neck="straight", hem_y=608, hem="curve", straps=True)),
    ("top_halter", "Halter Top", FREE, "#f7a094", dict(neck="halter", hem_y=600, hem="points", hem_amp=10)),
    ("top_peplum", "Peplum Top", FREE, "#b7bcf2", dict(neck="scoop", hem_y=632, sleeveless=True, flare=24, hem="scallop")),
    ("top_bell", "Bell Sleeves", FREE, "#a9d3b0", dict(neck="boat", hem_y=618, sleeve_t=0.8, bell=16)),
    ("top_cable", "Cable Knit", FREE, "#fff2dc", dict(hem_y=634, sleeve_t=0.97, puff=4, band=True, ribs=True)),
    ("top_flower_tee", "Flower Tee", FREE, "#f7a8c0", dict(sleeve_t=0.3, motif="flower", motif_col="#fffaf8")),
    ("top_cherry_tee", "Cherry Tee", FREE, "#fff2dc", dict(neck="scoop", sleeve_t=0.3, motif="cherry")),
    ("top_shirt", "Button Shirt", FREE, "#a9d5f2", dict(neck="v", sleeve_t=0.95, motif="buttons", collar=True)),
    ("top_ruffle_tank", "Ruffle Tank", FREE, "#cfb9ee", dict(neck="scoop", hem_y=604, sleeveless=True, ruffle_hem=True)),
    ("top_bow_tank", "Bow Tank", FREE, "#ffcdb3", dict(neck="square", hem_y=616, sleeveless=True, motif="bow",
                                                       motif_col="#f48fb1")),
    ("top_tube", "Tube Top", FREE, "#b5e6cd", dict(neck="straight", hem_y=592, ribs=True)),
    ("top_zip", "Zip Top", FREE, "#f7a094", dict(neck="turtle", hem_y=626, sleeve_t=0.97, motif="zip", band=True)),
    ("top_smock", "Smock Top", REWARD, "#fde08a", dict(neck="square", hem_y=622, sleeve_t=0.3, puff=10,
                                                       ruffle_hem=True)),
    ("top_star_crop", "Star Crop", REWARD, "#7f86d6", dict(neck="boat", hem_y=590, sleeve_t=0.32, motif="star",
                                                           motif_col="#fde08a")),
    ("top_collar_tee", "Collar Tee", FREE, "#f9c3d3", dict(sleeve_t=0.3, collar=True, hem="curve")),
    ("top_wrap", "Wrap Top", FREE, "#e2c8f2", dict(neck="v", hem_y=612, sleeve_t=0.5, bell=6, hem="points", hem_amp=8)),
    ("top_sport_tank", "Sport Tank", FREE, "#a9d5f2", dict(neck="scoop", hem_y=618, sleeveless=True, band=True)),
    ("top_sakura", "Sakura Top", BLOSSOM, "#fbd3e0", dict(sleeve_t=0.28, puff=9, motif="flower", motif_col="#f48fb1",
                                                          hem="scallop")),
    ("top_wave", "Wave Top", FREE, "#a9d5f2", dict(neck="boat", sleeve_t=0.3, motif="shell", motif_col="#fbd0c0")),
    ("top_knit_vest", "Knit Vest", AUTUMN, "#e7b48e", dict(neck="v", hem_y=628, sleeveless=True, band=True, ribs=True)),
    ("top_leaf_tee", "Leaf Tee", FREE, "#f6cf6a", dict(sleeve_t=0.95, motif="leaf", motif_col="#e88d5a")),
]
for _fn, _name, _coll, _col, _cut in _TOPS:
    item("top", _fn, _name, _coll)((lambda col, cut: lambda s: _top(s, col, **cut))(_col, _cut))


def _dress(s, col, neck="crew", sleeve_t=0.0, puff=0.0, bell=0.0, sleeveless=False, straps=False,
           hem_y=736, w1=110, power=0.85, hem="curve", amp=10.0, n=5, waist="line", motif=None, motif_col=WHITE,
           pleats=0, tiers=0, under=None, collar=False):
    pt = paint(col)
    s.main_fill = col   # the designed colour, though the underskirt is drawn first
    if under:
        s.piece([skirt(592, hem_y + 14, 62, w1 + 6, power, "scallop", 12, 6)], paint(under))
    shapes = _dress_body(neck, sleeve_t if not sleeveless else None, puff, bell, sleeveless)
    shapes.append(skirt(590, hem_y, 60, w1, power, hem, amp, n))
    details = [waist_line(598, 5)] if waist == "line" else []
    if sleeve_t and not sleeveless:
        details += cuff_lines(sleeve_t, puff=puff, bell=bell)
        if puff:
            details += sleeve_gathers(sleeve_t)
    if pleats:
        details += pleat_lines(590, hem_y, 60, w1, power, pleats, 0.3)
    details += tier_lines(590, hem_y, 60, w1, power, tiers, 610)
    if neck == "crew" and not collar:
        details.append(_crew_rib())
    s.piece(shapes, pt, details=details)
    if straps:
        for sd in (1, -1):
            pts = [(strap_x(538), 538), (strap_x(494), 494)]
            s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.line, width=11)
            s.path(smooth(pts if sd > 0 else mirror(pts), False), stroke=pt.fill, width=5.5)
    if waist == "sash":
        s.piece([smooth([(336, 590, "c"), (464, 590, "c"), (466, 606, "c"), (334, 606, "c")])], paint(lighter(col, 0.5)))
        _bow(s, 436, 598, 14, lighter(col, 0.5))
    elif waist == "belt":
        s.piece([smooth([(338, 592, "c"), (462, 592, "c"), (464, 604, "c"), (336, 604, "c")])], paint(darker(col, 0.25)))
        s.piece([rect(390, 590, 20, 16, 3)], paint(GOLD_TRIM), auto_shade=False, outline=2)
    elif waist == "bow":
        _bow(s, 400, 598, 16, lighter(col, 0.45), tails=False)
    if collar:
        flap = [(401, 500, "c"), (428, 488, "c"), (448, 496), (450, 516), (432, 530), (410, 526), (401, 512, "c")]
        s.piece([smooth(flap), smooth(mirror(flap))], paint(WHITE))
    if motif:
        _motif(s, motif, col=motif_col, y=548 if neck not in ("straight", "sweetheart") else 566)


GOLD_TRIM = "#f6cf6a"

_DRESSES = [
    ("dress_tea", "Tea Dress", FREE, "#f7a8c0", dict(neck="v", sleeve_t=0.26, puff=8, hem_y=760, w1=116, waist="belt")),
    ("dress_shift", "Shift Dress", FREE, "#a9d5f2", dict(neck="boat", sleeveless=True, hem_y=712, w1=86, power=1.0,
                                                          hem="straight", waist="none", motif="pocket")),
    ("dress_skater", "Skater Dress", FREE, "#b5e6cd", dict(neck="scoop", sleeve_t=0.32, hem_y=704, w1=124, power=0.6,
                                                            pleats=6)),
    ("dress_maxi", "Maxi Dress", FREE, "#cfb9ee", dict(neck="straight", straps=True, hem_y=860, w1=128, power=1.2,
                                                        tiers=2)),
    ("dress_tiered", "Tiered Dress", FREE, "#fde08a", dict(neck="square", sleeveless=True, straps=True, hem_y=748,
                                                            w1=118, tiers=2, hem="scallop")),
    ("dress_smock", "Smock Dress", FREE, "#ffcdb3", dict(neck="square", sleeve_t=0.24, puff=12, hem_y=726, w1=112,
                                                          waist="none", motif="flower", motif_col="#fffaf8")),
    ("dress_shirt", "Shirt Dress", FREE, "#a9d3b0", dict(neck="v", sleeve_t=0.5, hem_y=734, w1=96, power=1.0,
                                                          hem="straight", waist="belt", collar=True)),
    ("dress_tunic", "Long Tunic", FREE, "#f7a094", dict(neck="crew", sleeve_t=0.97, puff=3, hem_y=700, w1=92,
                                                         power=1.0, waist="none", motif="heart")),
    ("dress_bubble", "Bubble Dress", FREE, "#f9c3d3", dict(neck="sweetheart", hem_y=700, w1=118, power=0.45,
                                                            hem="scallop", amp=14, waist="bow")),
    ("dress_halter", "Halter Dress", FREE, "#b7bcf2", dict(neck="halter", hem_y=770, w1=120, power=0.9, hem="petal",
                                                            n=4)),
    ("dress_bell", "Bell Dress", FREE, "#fff2dc", dict(neck="boat", sleeve_t=0.8, bell=14, hem_y=720, w1=112,
                                                        waist="sash")),
    ("dress_pleat", "Pleated Dress", FREE, "#93b3de", dict(neck="crew", sleeve_t=0.3, hem_y=742, w1=108, power=0.8,
                                                            hem="straight", pleats=8, collar=True)),
    ("dress_frill", "Frill Dress", FREE, "#e2c8f2", dict(neck="straight", straps=True, hem_y=724, w1=122,
                                                            power=0.6, hem="scallop", amp=12, tiers=1, waist="bow")),
    ("dress_ribbon", "Ribbon Dress", REWARD, "#f48fb1", dict(neck="sweetheart", sleeve_t=0.22, puff=12, hem_y=780,
                                                              w1=140, power=1.1, waist="sash", under="#fbd3e0")),
    ("dress_star", "Star Dress", REWARD, "#7f86d6", dict(neck="v", sleeveless=True, hem_y=716, w1=104,
                                                          hem="zigzag", n=5, motif="star", motif_col="#fde08a")),
    ("dress_wrap", "Wrap Dress", FREE, "#f6cf6a", dict(neck="v", sleeve_t=0.3, bell=6, hem_y=752, w1=106,
                                                        hem="petal", n=3, waist="bow")),
    ("dress_sakura", "Sakura Dress", BLOSSOM, "#fbd3e0", dict(neck="square", sleeve_t=0.26, puff=10, hem_y=744,
                                                              w1=118, hem="scallop", motif="flower",
                                                              motif_col="#f48fb1", waist="sash")),
    ("dress_blossom", "Blossom Gown", BLOSSOM, "#f7a8c0", dict(neck="sweetheart", hem_y=868, w1=170, power=1.4,
                                                               hem="petal", n=6, waist="bow", under="#fff2dc")),
    ("dress_mermaid", "Mermaid Gown", OCEAN, "#93c9d8", dict(neck="straight", straps=True, hem_y=872, w1=150,
                                                             power=3.2, hem="scallop", amp=16, n=6, motif="shell",
                                                             motif_col="#fbd0c0")),
    ("dress_wave", "Wave Dress", FREE, "#a9d5f2", dict(neck="boat", sleeveless=True, hem_y=730, w1=112,
                                                        hem="scallop", tiers=2)),
    ("dress_autumn", "Maple Dress", AUTUMN, "#e88d5a", dict(neck="crew", sleeve_t=0.97, puff=4, hem_y=734, w1=104,
                                                            waist="belt", motif="leaf", motif_col="#f6cf6a")),
]
for _fn, _name, _coll, _col, _cut in _DRESSES:
    item("dress", _fn, _name, _coll)((lambda col, cut: lambda s: _dress(s, col, **cut))(_col, _cut))


def _coat(s, col, hem_y=640, closed=False, gap=12.0, flare=0.0, lapel=True, puff=0.0, bell=0.0, sleeve_t=0.95,
          buttons=0, belt=False, trim=None, hood=False, pockets=False, cape=False):
    pt = paint(col)
    if cape:
        cape_d = smooth(sym([(400, 482), (426, 480, "c"), (474, 494), (506, 532), (524, 590), (530, hem_y, "c"),
                             (470, hem_y + 8), (400, hem_y + 10)]))
        s.piece([cape_d], pt, details=[smooth([(400, 500), (400, hem_y + 8)], False)])
        if trim:
            s.piece([_ruffle_band(360, 440, 488, 14, 4)], paint(trim))
        _buttons(s, [(400, 510), (400, 540)], WHITE, 5)
        return
    if closed:
        shapes = [torso_piece("crew", hem_y, d=D_COAT, flare=flare, hem="curve", hem_amp=6)]
    else:
        shapes = _open_panels(hem_y, gap=gap, flare=flare, lapel=lapel)
    shapes += sleeves(sleeve_t, D_COAT, puff=puff, bell=bell)
    details = cuff_lines(sleeve_t, D_COAT, bell=bell, back=0.06)
    if lapel and not closed:
        details += _lapel_lines(gap)
    if closed:
        details.append(smooth([(400, 502), (400, hem_y)], False))
    fills = []
    if belt:
        fills.append((hband(590, 16, D_COAT + 4), darker(col, 0.12)))
    if pockets:
        for sd in (1, -1):
            pts = [(424, 640), (456, 640)]
            details.append(smooth(pts if sd > 0 else mirror(pts), False))
    s.piece(shapes, pt, fills=fills, details=details)
    if hood:
        hd = [(401, 522, "c"), (437, 490, "c"), (462, 494), (474, 512), (456, 532), (424, 542), (401, 540, "c")]
        s.piece([smooth(hd), smooth(mirror(hd))], pt)
    if trim:
        tp = paint(trim)
        s.piece([_ruffle_band(360, 440, 490, 16, 5)], tp)
        for sd in (1, -1):
            (x, y), _ = polyline_at(ARM, sleeve_t - 0.03)
            x = x if sd > 0 else 2 * CX - x
            s.piece([ellipse(x, y, 24, 12, 30 * sd)], tp, auto_shade=False)
    if buttons:
        ys = [lerp(540, hem_y - 30, k / max(1, buttons - 1)) for k in range(buttons)]
        x = 400 + gap + 8 if not closed else 412
        _buttons(s, [(x, y) for y in ys], lighter(col, 0.6), 4.5)


_COATS = [
    ("coat_peacoat", "Pea Coat", FREE, "#9aa4de", dict(hem_y=700, gap=14, buttons=3, pockets=True)),
    ("coat_duffle", "Duffle Coat", FREE, "#ead1ad", dict(hem_y=690, closed=True, hood=True, buttons=3)),
    ("coat_cropped", "Crop Jacket", FREE, "#f7a8c0", dict(hem_y=596, gap=10, lapel=False, puff=5)),
    ("coat_longcardi", "Long Cardi", FREE, "#cfb9ee", dict(hem_y=742, gap=8, lapel=False, buttons=0, pockets=True)),
    ("coat_windbreaker", "Windbreaker", FREE, "#a9d5f2", dict(hem_y=640, closed=True, puff=6, hood=True)),
    ("coat_cape", "Little Cape", FREE, "#f7a094", dict(hem_y=604, cape=True, trim="#fffaf8")),
    ("coat_swing", "Swing Coat", FREE, "#fde08a", dict(hem_y=724, gap=10, flare=30, buttons=2, lapel=False)),
    ("coat_kimono", "Kimono Robe", FREE, "#a9d3b0", dict(hem_y=716, gap=16, lapel=False, bell=18, sleeve_t=0.7,
                                                         belt=True)),
    ("coat_furtrim", "Fur Trim Coat", REWARD, "#f9c3d3", dict(hem_y=700, closed=True, trim="#fff2dc", buttons=3)),
    ("coat_rain_cape", "Rain Cape", FREE, "#b5e6cd", dict(hem_y=640, cape=True)),
    ("coat_sakura", "Haori", BLOSSOM, "#fbd3e0", dict(hem_y=690, gap=16, lapel=False, bell=12, sleeve_t=0.75)),
    ("coat_autumn", "Corduroy", AUTUMN, "#c99a7e", dict(hem_y=652, gap=12, buttons=2, pockets=True)),
]
for _fn, _name, _coll, _col, _cut in _COATS:
    item("coat", _fn, _name, _coll)((lambda col, cut: lambda s: _coat(s, col, **cut))(_col, _cut))

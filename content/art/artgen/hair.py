"""Front and back hair, designed as matching pairs. Hair is colourable: a near-white base, a
mid grey outline and translucent shading, so the player's tint colours it."""

import math

from .svgkit import (tint_paint, smooth, sym, ellipse, circle, tube, lerp, mirror_pts, translate,
                     rotate_about, scale_about)
from .anatomy import CX

HP = tint_paint()
STRAND = ("#b3a8b5", 3.0)


def shine_band(cx=400.0, cy=330.0, rx=128.0, ry=122.0, a0=212.0, a1=328.0, thick=16.0, teeth=7):
    """A crescent of light across the crown with a toothed lower edge."""
    outer, inner = [], []
    n = teeth * 2
    for i in range(n + 1):
        a = math.radians(lerp(a0, a1, i / n))
        outer.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        k = thick * (1.0 if i % 2 == 0 else 0.35)
        if i in (0, n):
            k = 2.0
        inner.append((cx + (rx - k) * math.cos(a), cy + (ry - k) * math.sin(a)) + (("c",) if i % 2 == 0 else ()))
    return smooth(outer + list(reversed(inner)))


def _strand(pts):
    return (smooth(pts, False), STRAND[0], STRAND[1])


def _curl(cx, cy, r, turns=1.6, s=1):
    """Spiral drill curl as a closed outline (a ringlet), hanging down from (cx, cy)."""
    pts_l, pts_r = [], []
    n = 10
    for i in range(n + 1):
        t = i / n
        y = cy + t * r * 4.0
        w = r * (1.0 - 0.55 * t)
        wob = math.sin(t * math.pi * 2 * turns) * r * 0.25 * s
        pts_r.append((cx + w + wob, y))
        pts_l.append((cx - w + wob, y))
    tip = (cx + r * 0.1 * s, cy + r * 4.0 + r * 0.6, "c")
    return pts_r + [tip] + list(reversed(pts_l))


def _curl_lines(cx, cy, r, turns=1.6):
    out = []
    for k in range(1, 4):
        y = cy + r * 4.0 * k / 4.0
        w = r * (1.0 - 0.55 * k / 4.0)
        out.append(_strand([(cx - w * 0.9, y - r * 0.35), (cx, y + r * 0.15), (cx + w * 0.9, y - r * 0.5)]))
    return out


def _braid(svg, x0, y0, x1, y1, w0, w1, n):
    for i in range(n):
        t = i / (n - 1)
        x, y = lerp(x0, x1, t), lerp(y0, y1, t)
        w = lerp(w0, w1, t)
        off = (1 if i % 2 == 0 else -1) * w * 0.18
        svg.piece([ellipse(x + off, y, w, w * 0.78, 18 if i % 2 == 0 else -18)], HP,
                  details=[_strand([(x + off - w * 0.6, y - w * 0.2), (x + off + w * 0.5, y + w * 0.3)])[0]])


# ---------------------------------------------------------------- styles

def front_bob():
    right = [(400, 168), (478, 174), (541, 210), (573, 270), (582, 340), (576, 410), (563, 462),
             (546, 492, "c"), (532, 458), (524, 400), (521, 342), (516, 300, "c"), (501, 276),
             (490, 302, "c"), (472, 266), (453, 303, "c"), (434, 264), (415, 306, "c"), (400, 270)]
    strands = [_strand([(455, 196), (468, 232), (472, 266)]), _strand([(345, 196), (332, 232), (328, 266)]),
               _strand([(420, 186), (432, 230), (434, 264)]), _strand([(380, 186), (368, 230), (366, 264)]),
               _strand([(548, 330), (546, 400), (552, 460)]), _strand([(252, 330), (254, 400), (248, 460)])]
    return dict(shapes=[smooth(sym(right))], strands=strands, shine=shine_band())


def back_bob():
    right = [(400, 172), (480, 178), (546, 216), (580, 286), (590, 370), (588, 440), (576, 496),
             (552, 528, "c"), (520, 512), (470, 504), (400, 500)]
    return dict(shapes=[smooth(sym(right))],
                strands=[_strand([(570, 380), (572, 450), (556, 510)]), _strand([(230, 380), (228, 450), (244, 510)])])


def front_long():
    right = [(400, 168), (478, 174), (541, 210), (573, 270), (580, 340), (580, 440), (582, 540),
             (586, 600, "c"), (556, 604, "c"), (540, 540), (532, 440), (526, 350), (520, 304, "c"),
             (470, 304, "c"), (430, 306, "c"), (400, 306, "c")]
    strands = [_strand([(470, 190), (480, 250), (470, 304)]), _strand([(330, 190), (320, 250), (330, 304)]),
               _strand([(430, 180), (436, 250), (430, 306)]), _strand([(370, 180), (364, 250), (370, 306)]),
               _strand([(556, 360), (558, 480), (568, 596)]), _strand([(244, 360), (242, 480), (232, 596)])]
    return dict(shapes=[smooth(sym(right))], strands=strands, shine=shine_band())


def back_long():
    right = [(400, 172), (480, 178), (546, 216), (580, 286), (592, 380), (598, 500), (604, 620),
             (610, 720, "c"), (572, 712), (540, 720, "c"), (500, 710), (450, 716, "c"), (400, 710)]
    return dict(shapes=[smooth(sym(right))],
                strands=[_strand([(578, 420), (584, 560), (590, 700)]), _strand([(222, 420), (216, 560), (210, 700)]),
                         _strand([(560, 560), (564, 640), (568, 706)]), _strand([(240, 560), (236, 640), (232, 706)])])


def front_twintails():
    right = [(400, 168), (478, 174), (541, 210), (573, 270), (580, 340), (574, 400), (560, 440, "c"),
             (540, 412), (528, 360), (520, 306, "c"), (498, 282), (484, 304, "c"), (462, 262),
             (436, 300, "c"), (420, 250), (404, 214, "c")]
    left = [(396, 214, "c"), (384, 258), (360, 302, "c"), (340, 266), (314, 304, "c"), (300, 282),
            (280, 306, "c"), (272, 360), (260, 412), (240, 440, "c"), (226, 400), (220, 340),
            (227, 270), (259, 210), (322, 174)]
    strands = [_strand([(470, 196), (470, 240), (462, 262)]), _strand([(330, 196), (340, 240), (340, 266)]),
               _strand([(430, 184), (424, 214), (420, 250)]), _strand([(372, 184), (380, 220), (384, 258)])]
    # The tails hang beside the shoulders, in front: the front half alone is the whole style.
    tails = back_twintails()
    return dict(shapes=[smooth(right + left)], strands=strands, shine=shine_band(),
                tails=(tails["shapes"][1:], tails["strands"]), ties=tails["ties"])


def back_twintails():
    head = sym([(400, 172), (480, 178), (546, 216), (580, 286), (590, 370), (584, 440), (560, 480, "c"),
                (500, 470), (400, 466)])
    tail = [(560, 214), (612, 208), (650, 250), (664, 330), (662, 430), (650, 520), (640, 600),
            (648, 660), (668, 690), (640, 712, "c"), (608, 690), (598, 630), (602, 560), (606, 470),
            (598, 380), (580, 300), (556, 260)]
    shapes = [smooth(head), smooth(tail), smooth(mirror_pts(tail))]
    strands = []
    for s in (1, -1):
        pts = [(618, 250), (640, 350), (630, 480), (620, 600), (630, 680)]
        pts2 = [(600, 270), (622, 380), (618, 500)]
        if s < 0:
            pts, pts2 = mirror_pts(pts), mirror_pts(pts2)
        strands += [_strand(pts), _strand(pts2)]
    return dict(shapes=shapes, strands=strands, ties=[(588, 232), (212, 232)])


def front_ponytail():
    pts = [(300, 186), (360, 168), (440, 168), (510, 186), (556, 228), (578, 290), (580, 350),
           (568, 400, "c"), (544, 370), (530, 320), (522, 290, "c"), (500, 300), (470, 296, "c"),
           (446, 262), (410, 296), (370, 312, "c"), (330, 300), (300, 290), (282, 310, "c"),
           (270, 340), (250, 380, "c"), (226, 330), (228, 262), (256, 214)]
    strands = [_strand([(480, 190), (470, 240), (446, 262)]), _strand([(420, 180), (400, 240), (370, 300)]),
               _strand([(350, 186), (326, 240), (300, 288)])]
    return dict(shapes=[smooth(pts)], strands=strands, shine=shine_band())


def back_ponytail():
    head = sym([(400, 172), (480, 178), (546, 216), (580, 286), (588, 360), (576, 420), (548, 450, "c"),
                (480, 452), (400, 450)])
    tail = [(520, 190), (580, 172), (630, 200), (652, 260), (656, 340), (644, 440), (624, 540),
            (628, 610, "c"), (596, 570), (590, 480), (592, 380), (578, 300), (548, 240)]
    return dict(shapes=[smooth(head), smooth(tail)],
                strands=[_strand([(610, 220), (632, 300), (626, 420), (612, 540)]),
                         _strand([(592, 250), (606, 340), (604, 440)])], ties=[(556, 200)])


def front_bun():
    right = [(400, 170), (478, 176), (541, 212), (572, 272), (578, 330), (570, 380), (556, 412, "c"),
             (542, 380), (532, 336), (520, 296, "c"), (496, 262), (470, 282, "c"), (450, 246),
             (420, 268, "c"), (400, 244)]
    strands = [_strand([(440, 180), (452, 214), (450, 246)]), _strand([(360, 180), (348, 214), (350, 246)]),
               _strand([(500, 196), (510, 236), (496, 262)]), _strand([(300, 196), (290, 236), (304, 262)]),
               _strand([(560, 300), (562, 360), (556, 406)]), _strand([(240, 300), (238, 360), (244, 406)])]
    return dict(shapes=[smooth(sym(right))], strands=strands, shine=shine_band())


def back_bun():
    head = sym([(400, 174), (480, 180), (546, 218), (578, 288), (584, 360), (572, 420), (544, 452, "c"),
                (470, 448), (400, 446)])
    bun = ellipse(400, 150, 62, 54)
    return dict(shapes=[smooth(head), bun],
                strands=[_strand([(352, 130), (392, 108), (440, 118)]), _strand([(348, 160), (400, 140), (452, 150)]),
                         _strand([(360, 184), (410, 176), (448, 184)])],
                shine2=[smooth([(370, 112), (400, 104), (430, 112), (400, 118)])], ties=[(400, 196, "band")])


def front_wavy():
    right = [(400, 168), (478, 174), (541, 210), (573, 270), (584, 340), (574, 400), (590, 460),
             (578, 520), (594, 584, "c"), (560, 560), (548, 500), (534, 440), (544, 380), (528, 330),
             (514, 296, "c"), (480, 262), (448, 224), (412, 200), (402, 196, "c")]
    strands = [_strand([(440, 190), (490, 250), (514, 296)]), _strand([(360, 190), (310, 250), (286, 296)]),
               _strand([(560, 400), (566, 460), (562, 520), (580, 580)]),
               _strand([(240, 400), (234, 460), (238, 520), (220, 580)])]
    return dict(shapes=[smooth(sym(right))], strands=strands, shine=shine_band(a0=205, a1=335))


def back_wavy():
    right = [(400, 172), (480, 178), (546, 216), (582, 286), (594, 370), (586, 440), (606, 520),
             (598, 600), (620, 680), (600, 730, "c"), (566, 710), (530, 730, "c"), (490, 712), (440, 726, "c"),
             (400, 712)]
    return dict(shapes=[smooth(sym(right))],
                strands=[_strand([(582, 420), (576, 480), (592, 560), (590, 640), (602, 716)]),
                         _strand([(218, 420), (224, 480), (208, 560), (210, 640), (198, 716)])])


def front_pixie():
    pts = [(400, 166), (470, 170), (530, 200), (566, 252), (578, 310), (570, 370), (560, 404, "c"),
           (546, 372), (536, 330), (524, 300, "c"), (510, 290), (496, 300, "c"), (478, 270),
           (452, 292, "c"), (430, 254), (400, 282, "c"), (376, 252), (350, 286, "c"), (328, 262),
           (302, 290, "c"), (286, 296), (276, 322, "c"), (266, 360), (250, 396, "c"), (226, 350),
           (228, 280), (254, 214), (318, 176)]
    pts = [(p[0], p[1]) + tuple(p[2:]) for p in pts]
    strands = [_strand([(470, 180), (480, 232), (478, 270)]), _strand([(420, 176), (430, 220), (430, 254)]),
               _strand([(360, 176), (370, 220), (376, 252)]), _strand([(310, 190), (320, 230), (328, 262)])]
    return dict(shapes=[smooth(pts)], strands=strands, shine=shine_band())


def back_pixie():
    right = [(400, 172), (476, 178), (540, 212), (574, 276), (584, 350), (578, 410), (560, 446, "c"),
             (520, 440), (470, 436), (400, 432)]
    return dict(shapes=[smooth(sym(right))], strands=[])


def front_braid():
    pts = [(300, 186), (360, 166), (440, 168), (510, 186), (556, 228), (578, 290), (584, 350),
           (580, 420), (566, 470, "c"), (544, 430), (532, 370), (524, 310, "c"), (490, 270), (450, 240),
           (410, 232), (372, 250), (340, 280), (300, 304, "c"), (280, 330), (262, 380), (244, 410, "c"),
           (226, 340), (230, 262), (256, 212)]
    strands = [_strand([(470, 184), (440, 210), (400, 232)]), _strand([(400, 174), (360, 210), (330, 282)]),
               _strand([(330, 190), (300, 240), (290, 300)])]
    return dict(shapes=[smooth(pts)], strands=strands, shine=shine_band(a0=225, a1=330),
                braid=(556, 470, 536, 650, 24, 14, 8))


def back_braid():
    right = [(400, 172), (480, 178), (546, 216), (580, 286), (590, 370), (586, 440), (572, 490, "c"),
             (520, 486), (470, 480), (400, 478)]
    return dict(shapes=[smooth(sym(right))],
                strands=[_strand([(572, 380), (574, 440), (562, 484)]), _strand([(228, 380), (226, 440), (238, 484)])])


def front_spacebuns():
    right = [(400, 170), (478, 176), (541, 212), (573, 272), (580, 340), (574, 404), (560, 446, "c"),
             (540, 410), (530, 360), (521, 306, "c"), (502, 286), (488, 304, "c"), (470, 276),
             (450, 304, "c"), (430, 274), (410, 302, "c"), (400, 282)]
    strands = [_strand([(460, 196), (470, 240), (470, 276)]), _strand([(340, 196), (330, 240), (330, 276)]),
               _strand([(420, 184), (428, 240), (430, 274)]), _strand([(380, 184), (372, 240), (370, 274)])]
    buns = [ellipse(506, 168, 50, 46, 20), ellipse(294, 168, 50, 46, -20)]
    return dict(shapes=[smooth(sym(right))], strands=strands, shine=shine_band(), buns=buns)


def back_spacebuns():
    right = [(400, 172), (480, 178), (546, 216), (580, 286), (590, 370), (592, 450), (594, 530),
             (580, 560, "c"), (560, 540), (540, 556, "c"), (500, 540), (400, 536)]
    return dict(shapes=[smooth(sym(right))],
                strands=[_strand([(576, 400), (580, 480), (578, 550)]), _strand([(224, 400), (220, 480), (222, 550)])])


def _bumpy(cx, cy, rx, ry, a0, a1, n, bump):
    """Round lobes along an elliptic arc: corners at the dips, round tops."""
    pts = []
    k = 4
    for i in range(n):
        for j in range(k):
            t = (i + j / k) / n
            a = math.radians(lerp(a0, a1, t))
            b = bump * math.sin(math.pi * j / k) ** 0.7
            p = (cx + (rx + b) * math.cos(a), cy + (ry + b) * math.sin(a))
            pts.append(p + (("c",) if j == 0 else ()))
    a = math.radians(a1)
    pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a), "c"))
    return pts


def front_curly():
    outer = _bumpy(400, 330, 166, 162, 150, 390, 11, 22)   # from lower left over the top to lower right
    # lower edge: fringe of curls across the forehead from right temple to left temple
    fringe = []
    xs = [528, 500, 470, 440, 410, 380, 350, 320, 292, 272]
    for i, x in enumerate(xs):
        y = 300 if i % 2 == 0 else 278
        fringe.append((x, y + (6 if 2 < i < 7 else 0), "c" if i % 2 == 0 else None))
    fr = [(p[0], p[1], "c") if p[2] else (p[0], p[1]) for p in fringe]
    pts = outer + [(560, 420, "c"), (540, 380), (530, 330)] + fr + [(270, 330), (260, 380), (240, 420, "c")]
    strands = [_strand([(450, 200), (470, 240), (470, 272)]), _strand([(350, 200), (330, 240), (336, 272)]),
               _strand([(400, 190), (410, 240), (410, 276)])]
    return dict(shapes=[smooth(pts)], strands=strands, shine=shine_band(rx=140, ry=138, thick=18))


def back_curly():
    pts = _bumpy(400, 352, 190, 196, 0, 360, 19, 24)[:-1]
    return dict(shapes=[smooth(pts)],
                strands=[_strand([(580, 430), (596, 470), (586, 510)]), _strand([(220, 430), (204, 470), (214, 510)])])


def front_ringlet():
    right = [(400, 168), (478, 174), (541, 210), (573, 270), (580, 340), (572, 400), (556, 430, "c"),
             (534, 400), (524, 350), (518, 302, "c"), (500, 272), (486, 300, "c"), (470, 262), (450, 300, "c"),
             (432, 260), (414, 302, "c"), (400, 266)]
    strands = [_strand([(455, 196), (466, 232), (470, 262)]), _strand([(345, 196), (334, 232), (330, 262)]),
               _strand([(420, 186), (430, 230), (432, 260)]), _strand([(380, 186), (370, 230), (368, 260)])]
    return dict(shapes=[smooth(sym(right))], strands=strands, shine=shine_band(), curls=(548, 410, 22))


def back_ringlet():
    head = sym([(400, 172), (480, 178), (546, 216), (580, 286), (592, 380), (596, 480), (590, 540, "c"),
                (500, 560), (400, 560)])
    return dict(shapes=[smooth(head)], strands=[_strand([(580, 400), (584, 470), (580, 530)]),
                                                 _strand([(220, 400), (216, 470), (220, 530)])],
                curls=(574, 500, 27))


FRONT = {
    "bob": front_bob, "long": front_long, "twintails": front_twintails, "ponytail": front_ponytail,
    "bun": front_bun, "wavy": front_wavy, "pixie": front_pixie, "braid": front_braid,
    "spacebuns": front_spacebuns, "curly": front_curly, "ringlet": front_ringlet,
}
BACK = {
    "bob": back_bob, "long": back_long, "twintails": back_twintails, "ponytail": back_ponytail,
    "bun": back_bun, "wavy": back_wavy, "pixie": back_pixie, "braid": back_braid,
    "spacebuns": back_spacebuns, "curly": back_curly, "ringlet": back_ringlet,
}


def _ties(svg, ties):
    for t in ties:
        if len(t) > 2:
            continue
        x, y = t
        svg.piece([ellipse(x, y, 13, 13)], HP, auto_shade=False, details=[])


def draw_front(svg, style):
    st = FRONT[style]()
    if "tails" in st:
        shapes, strands = st["tails"]
        svg.piece(shapes, HP, details=[s[0] for s in strands])
    for b in st.get("buns", []):
        svg.piece([b], HP, his=[], details=[])
    if "curls" in st:
        cx, cy, r = st["curls"]
        for s in (1, -1):
            pts = _curl(cx, cy, r, s=s)
            lines = [_line_pts(cx, cy, r, k) for k in range(1, 4)]
            if s < 0:
                pts = mirror_pts(pts)
                lines = [mirror_pts(l) for l in lines]
            svg.piece([smooth(pts)], HP, details=[smooth(l, False) for l in lines])
    svg.piece(st["shapes"], HP, his=[st["shine"]] if st.get("shine") else [],
              details=[s[0] for s in st["strands"]])
    if "braid" in st:
        _braid(svg, *st["braid"])
        x1, y1 = st["braid"][2], st["braid"][3]
        svg.piece([smooth([(x1 - 12, y1 + 18), (x1 - 4, y1 + 60, "c"), (x1 + 4, y1 + 50), (x1 + 12, y1 + 62, "c"),
                           (x1 + 12, y1 + 18)])], HP)
        svg.piece([ellipse(x1, y1 + 14, 12, 8)], HP)
    for x, y in st.get("ties", []):
        svg.piece([ellipse(x, y, 14, 12)], HP)


def _line_pts(cx, cy, r, k):
    y = cy + r * 4.0 * k / 4.0
    w = r * (1.0 - 0.55 * k / 4.0)
    return [(cx - w * 0.9, y - r * 0.35), (cx, y + r * 0.15), (cx + w * 0.9, y - r * 0.5)]


def draw_back(svg, style):
    st = BACK[style]()
    if "curls" in st:
        cx, cy, r = st["curls"]
        for s in (1, -1):
            pts = _curl(cx, cy, r, s=s)
            lines = [_line_pts(cx, cy, r, k) for k in range(1, 4)]
            if s < 0:
                pts = mirror_pts(pts)
                lines = [mirror_pts(l) for l in lines]
            svg.piece([smooth(pts)], HP, details=[smooth(l, False) for l in lines])
    svg.piece(st["shapes"], HP, his=st.get("shine2", []), details=[s[0] for s in st["strands"]])
    for t in st.get("ties", []):
        if len(t) > 2:
            continue
        x, y = t
        svg.piece([ellipse(x, y, 14, 12)], HP)



# ---------------------------------------------------------------- parametric pairs
# A front half is the crown cap, a fringe and two side locks; a back half is the volume behind the head
# down to its length, with optional tails or a knot. Both halves share the crown outline.

def _fringe_pts(kind):
    """Right half of the fringe edge, from the inner side of the lock (x 518) to the centre line."""
    if kind == "blunt":
        return [(518, 300, "c"), (470, 302), (400, 304, "c")]
    if kind == "zigzag":
        return [(516, 300, "c"), (498, 278), (484, 306, "c"), (464, 272), (446, 308, "c"), (426, 274),
                (408, 306, "c"), (400, 290)]
    if kind == "wispy":
        pts = [(518, 296, "c")]
        for i in range(5):
            x0 = 518 - i * 23.6
            pts += [(x0 - 6, 276), (x0 - 14, 300 - (i % 2) * 4, "c")]
        return pts + [(400, 286)]
    if kind == "rounded":
        return [(518, 300, "c"), (498, 306), (474, 296), (462, 280, "c"), (446, 300), (424, 306), (404, 290, "c"),
                (400, 286)]
    if kind == "curtain":
        return [(518, 306, "c"), (490, 280), (452, 240), (418, 214), (404, 208, "c")]
    if kind == "none":
        return [(518, 264, "c"), (470, 232), (400, 226)]
    raise ValueError(kind)


def front_param(fringe="blunt", lock=462.0, lock_w=50.0, tails=None):
    outer = [(400, 168), (478, 174), (541, 210), (573, 270), (582, 340)]
    if lock > 360:
        outer += [(582 + (lock - 340) * 0.02, lerp(340, lock, 0.5)), (580, lock - 24)]
    tip = (578 - lock_w * 0.4, lock, "c")
    inner_x = 578 - lock_w
    right = outer + [tip, (inner_x + 2, lock - 40), (inner_x, lerp(300, lock, 0.45)), (518, 310)]
    right += _fringe_pts(fringe)
    strands = [_strand([(455, 196), (466, 232), (470, 262)]), _strand([(345, 196), (334, 232), (330, 262)]),
               _strand([(560, 340), (560, lerp(340, lock, 0.6)), (556, lock - 20)]),
               _strand([(240, 340), (240, lerp(340, lock, 0.6)), (244, lock - 20)])]
    out = dict(shapes=[smooth(sym(right))], strands=strands, shine=shine_band())
    if tails:
        # tails hang in front beside the shoulders: the front half alone is the whole style
        back = back_param(tails=tails)
        out.update(tails=(back["shapes"][1:], []), ties=back["ties"])
    return out


def back_param(length=600.0, width=20.0, hem="curve", tails=None, knot=False):
    half = 190 + width
    right = [(400, 172), (480, 178), (546, 216), (580, 286), (CX + half - 8, 380)]
    right += [(CX + half, lerp(380, length, 0.5)), (CX + half + (14 if hem == "flick" else 0), length - 10)]
    if hem == "flick":
        right += [(CX + half + 26, length + 4, "c"), (CX + half - 30, length - 8), (470, length - 4), (400, length - 2)]
    elif hem == "zigzag":
        right += [(CX + half - 2, length + 4, "c")]
        for i in range(4):
            x0 = CX + half - (half / 4) * i
            right += [(x0 - half / 8, length - 30), (x0 - half / 4, length + 2 - (i % 2) * 10, "c")]
        right[-1] = (400, length, "c")
    elif hem == "straight":
        right += [(CX + half - 4, length + 2, "c"), (400, length + 4)]
    else:
        right += [(CX + half - 24, length + 10), (470, length + 4), (400, length + 12)]
    shapes = [smooth(sym(right))]
    strands = [_strand([(CX + half - 20, 400), (CX + half - 18, lerp(400, length, 0.6)), (CX + half - 24, length - 20)]),
               _strand([(CX - half + 20, 400), (CX - half + 18, lerp(400, length, 0.6)), (CX - half + 24, length - 20)])]
    ties = []
    if tails == "low":
        for sd in (1, -1):
            t = [(586, 380), (624, 400), (640, 470), (636, 560), (628, 630), (640, 676), (612, 690, "c"),
                 (596, 640), (600, 560), (598, 470), (580, 420)]
            shapes.append(smooth(t if sd > 0 else mirror_pts(t)))
            ties.append((592, 396) if sd > 0 else (208, 396))
    elif tails == "side":
        t = [(560, 230), (620, 236), (660, 300), (672, 400), (664, 500), (676, 580), (648, 600, "c"), (632, 520),
             (628, 420), (610, 320), (570, 270)]
        shapes.append(smooth(t))
        ties.append((584, 240))
    if knot:
        shapes.append(ellipse(400, 154, 46, 40))
        ties.append((400, 188))
    return dict(shapes=shapes, strands=strands, ties=ties)


_PARAM_STYLES = {
    "blunt_bob": (dict(fringe="blunt", lock=462), dict(length=500, width=14, hem="curve")),
    "hime": (dict(fringe="blunt", lock=540, lock_w=44), dict(length=760, width=18, hem="straight")),
    "curtain": (dict(fringe="curtain", lock=540), dict(length=700, width=22, hem="zigzag")),
    "wispy_long": (dict(fringe="wispy", lock=600), dict(length=780, width=24, hem="curve")),
    "wolf": (dict(fringe="zigzag", lock=560, lock_w=56), dict(length=640, width=30, hem="zigzag")),
    "flick_bob": (dict(fringe="rounded", lock=470), dict(length=520, width=18, hem="flick")),
    "slick": (dict(fringe="none", lock=400, lock_w=40), dict(length=560, width=10, hem="curve")),
    "pigtails": (dict(fringe="blunt", lock=420, lock_w=42, tails="low"), dict(length=470, width=8, hem="curve", tails="low")),
    "side_pony": (dict(fringe="curtain", lock=420, lock_w=42, tails="side"), dict(length=470, width=8, hem="curve", tails="side")),
    "half_up": (dict(fringe="wispy", lock=560), dict(length=720, width=20, hem="curve", knot=True)),
    "lob": (dict(fringe="rounded", lock=520), dict(length=560, width=16, hem="straight")),
    "waves": (dict(fringe="wispy", lock=640, lock_w=54), dict(length=840, width=34, hem="zigzag")),
    "twists": (dict(fringe="curtain", lock=500, tails="low"), dict(length=680, width=18, hem="curve", tails="low")),
    "flicks": (dict(fringe="zigzag", lock=480), dict(length=540, width=26, hem="flick", knot=True)),
}
for _k, (_f, _b) in _PARAM_STYLES.items():
    FRONT[_k] = (lambda f: lambda: front_param(**f))(_f)
    BACK[_k] = (lambda b: lambda: back_param(**b))(_b)

"""Brows, eyes and mouths, drawn on the face anchors of the body."""

import math

from .svgkit import (Paint, smooth, ellipse, circle, tube, star, heart, sparkle, flower, darker, lighter,
                     mirror_pts, rotate_about, poly)
from .anatomy import CX, EYE_Y, EYE_DX, BROW_Y, MOUTH

LASH = "#4a3552"
LASH_SOFT = "#7a5f7e"


def _sides():
    """(side, eye centre x): side +1 is the artboard right, whose outer corner points +x."""
    return [(1, CX + EYE_DX), (-1, CX - EYE_DX)]


# ---------------------------------------------------------------- eyes

def _opening(shape, cx, cy, s):
    """Eye opening outline as points, for the eye on side s (outer corner at +s)."""
    if shape == "round":
        return None  # ellipse
    if shape == "almond":
        pts = [(-27, 6, "c"), (-14, -20), (8, -26), (28, -12, "c"), (20, 14), (0, 25), (-16, 20)]
    elif shape == "sleepy":
        pts = [(-26, -3, "c"), (-8, -8), (12, -9), (27, -5, "c"), (22, 15), (4, 26), (-15, 21)]
    elif shape == "droopy":
        pts = [(-26, -6, "c"), (-10, -22), (10, -24), (26, -8), (28, 14, "c"), (12, 22), (-10, 22), (-22, 14)]
    elif shape == "upturned":
        pts = [(-26, 10, "c"), (-16, -16), (6, -26), (28, -20, "c"), (24, 10), (4, 24), (-14, 22)]
    elif shape == "big":
        pts = [(-26, 0), (-22, -22), (0, -31), (24, -24), (28, 0), (20, 22), (0, 29), (-20, 22)]
    else:
        raise ValueError(shape)
    return [(cx + p[0] * s, cy + p[1]) + tuple(p[2:]) for p in pts]


def _open_eye(svg, cx, cy, s, iris, shape="round", rx=24, ry=28, pupil="round", lashes=1,
              shine="dots", iris_ry=None):
    op_pts = _opening(shape, cx, cy, s)
    op = ellipse(cx, cy, rx, ry) if op_pts is None else smooth(op_pts)
    cid = svg.uid("eye")
    svg.defs.append(f'<clipPath id="{cid}"><path d="{op}"/></clipPath>')
    # white with a faint lid shadow
    svg.path(op, fill="#ffffff", stroke="#cdbfd0", width=2.4)
    svg.raw(f'<g clip-path="url(#{cid})">')
    svg.path(ellipse(cx, cy - ry * 0.9, rx * 1.3, ry * 0.5), fill="#e9e0ee")
    irx, iry = rx * 0.84, (iris_ry or ry * 0.9)
    icy = cy + 3
    svg.path(ellipse(cx, icy, irx, iry), fill=iris)
    svg.path(ellipse(cx, icy - iry * 0.55, irx * 1.1, iry * 0.6), fill=darker(iris, 0.28))
    svg.path(ellipse(cx, icy + iry * 0.62, irx * 0.72, iry * 0.36), fill=lighter(iris, 0.35))
    dk = darker(iris, 0.6, 0.2)
    if pupil == "round":
        svg.path(ellipse(cx, icy + 1, irx * 0.42, iry * 0.44), fill=dk)
    elif pupil == "slit":
        svg.path(ellipse(cx, icy, irx * 0.18, iry * 0.72), fill=dk)
    elif pupil == "heart":
        svg.path(heart(cx, icy + 2, irx * 0.62), fill="#ff5f94", stroke=dk, width=2)
    elif pupil == "flower":
        svg.path(flower(cx, icy + 2, irx * 0.6, 5, 0.4), fill="#fff3f8", stroke=dk, width=2)
    elif pupil == "ring":
        svg.path(ellipse(cx, icy + 1, irx * 0.5, iry * 0.5), fill=dk)
        svg.path(ellipse(cx, icy + 1, irx * 0.3, iry * 0.3), fill=lighter(iris, 0.5))
    elif pupil == "star":
        svg.path(star(cx, icy + 2, irx * 0.72, irx * 0.34), fill="#fff3a6", stroke=dk, width=2)
    svg.path(ellipse(cx, icy, irx, iry), stroke=darker(iris, 0.45), width=2.2)
    # shine
    if shine == "dots":
        svg.path(circle(cx - 7 * s, cy - 9, 7.5), fill="#ffffff")
        svg.path(circle(cx + 7 * s, cy + 11, 3.6), fill="#ffffff")
    elif shine == "sparkle":
        svg.path(sparkle(cx - 7 * s, cy - 8, 11), fill="#ffffff")
        svg.path(circle(cx + 8 * s, cy + 11, 3.6), fill="#ffffff")
    elif shine == "galaxy":
        for dx, dy, r in ((-8, -9, 6.5), (6, 8, 3.4), (9, -4, 2.0), (-4, 12, 1.8), (1, -15, 1.6)):
            svg.path(circle(cx + dx * s, cy + dy, r), fill="#ffffff")
        svg.path(sparkle(cx + 8 * s, cy - 12, 7), fill="#fff6c8")
    svg.raw("</g>")
    # upper lash line with an outer flick
    if op_pts is None:
        top = [(cx - (rx + 2) * s, cy + 2), (cx - rx * 0.7 * s, cy - ry * 0.8), (cx, cy - ry - 1.5),
               (cx + rx * 0.75 * s, cy - ry * 0.78), (cx + (rx + 3) * s, cy - 4)]
    elif shape == "almond":
        top = [(cx - 28 * s, cy + 6), (cx - 14 * s, cy - 21), (cx + 8 * s, cy - 27), (cx + 29 * s, cy - 12)]
    elif shape == "sleepy":
        top = [(cx - 27 * s, cy - 2), (cx - 8 * s, cy - 9), (cx + 12 * s, cy - 10), (cx + 28 * s, cy - 4)]
    elif shape == "droopy":
        top = [(cx - 27 * s, cy - 6), (cx - 10 * s, cy - 23), (cx + 10 * s, cy - 25), (cx + 27 * s, cy - 8),
               (cx + 30 * s, cy + 12)]
    elif shape == "upturned":
        top = [(cx - 27 * s, cy + 10), (cx - 16 * s, cy - 17), (cx + 6 * s, cy - 27), (cx + 30 * s, cy - 21)]
    else:
        top = [(cx - 27 * s, cy), (cx - 22 * s, cy - 23), (cx, cy - 32), (cx + 24 * s, cy - 25), (cx + 29 * s, cy)]
    lash = tube(top, lambda t: 2.2 + 3.4 * math.sin(math.pi * min(1.0, t * 1.15)), n=14,
                cap0="round", cap1="round")
    svg.path(smooth(lash), fill=LASH)
    end = top[-1]
    prev = top[-2]
    for k in range(lashes):
        ang = -35 - 22 * k
        L = 13 - 2 * k
        a = math.radians(ang)
        bx, by = end[0] - 4 * s * k, end[1] - 5 * k
        tip = (bx + math.cos(a) * L * s, by + math.sin(a) * L)
        svg.path(smooth([(bx - 3 * s, by + 2), ((bx + tip[0]) / 2, (by + tip[1]) / 2 + 1), tip], False),
                 stroke=LASH, width=4)
    # lower lash hint
    svg.path(smooth([(cx - 8 * s, cy + ry + 3), (cx + 6 * s, cy + ry + 2.5), (cx + 14 * s, cy + ry - 1)], False),
             stroke=LASH_SOFT, width=2.6)


def _closed_eye(svg, cx, cy, s, kind="happy"):
    if kind == "happy":       # upturned arc, like a smile of the eye
        pts = [(cx - 24, cy + 8), (cx, cy - 14), (cx + 24, cy + 8)]
    elif kind == "wink":      # a > / < pointing to the nose
        pts = [(cx + 22 * s, cy - 14), (cx - 18 * s, cy + 1, "c"), (cx + 22 * s, cy + 14)]
    else:                     # gently shut, lashes down
        pts = [(cx - 25, cy), (cx, cy + 12), (cx + 25, cy)]
    if kind == "wink":
        svg.path(poly(pts, False), stroke=LASH, width=7)
    else:
        svg.path(smooth(pts, False), stroke=LASH, width=7)
    if kind == "shut":
        for dx in (-14, 0, 14):
            svg.path(smooth([(cx + dx, cy + 8 + (4 if dx == 0 else 0)), (cx + dx * 1.2, cy + 18)], False),
                     stroke=LASH, width=3.4)


def draw_eyes(svg, style):
    kind = style["kind"]
    for s, cx in _sides():
        if kind == "open":
            _open_eye(svg, cx, EYE_Y, s, style["iris"], style.get("shape", "round"),
                      style.get("rx", 25), style.get("ry", 30), style.get("pupil", "round"),
                      style.get("lashes", 1), style.get("shine", "dots"))
        elif kind == "closed":
            _closed_eye(svg, cx, EYE_Y, s, style.get("closed", "happy"))
        elif kind == "wink":
            if s > 0:
                _closed_eye(svg, cx, EYE_Y, s, "wink")
            else:
                _open_eye(svg, cx, EYE_Y, s, style["iris"], "round", 25, 30, "round", 2, "sparkle")


# ---------------------------------------------------------------- brows

def draw_brows(svg, style):
    col = style["color"]
    kind = style["kind"]
    y = BROW_Y + style.get("dy", 0)
    for s, cx in _sides():
        if kind == "dots":
            svg.path(ellipse(cx - 12 * s, y + 2, 10, 6.5, -10 * s), fill=col)
            continue
        if kind == "hearts":
            svg.path(heart(cx - 6 * s, y, 9), fill=col)
            continue
        if kind == "dashes":
            for dx in (-16, 0, 16):
                svg.path(ellipse(cx + dx * s, y + abs(dx) * 0.12, 6.5, 3.2, -6 * s * (dx / 16)), fill=col)
            continue
        # points from inner end (towards the nose) to outer end
        shapes = {
            "arch": [(-22, 5), (-4, -5), (14, -5), (26, 3)],
            "straight": [(-24, 2), (-4, -1), (16, -1), (26, 1)],
            "worried": [(-24, -6), (-8, -1), (10, 3), (25, 6)],
            "cross": [(-22, 8), (-6, 2), (10, -3), (26, -6)],
            "high": [(-20, 4), (-2, -6), (14, -6), (26, 0)],
            "wavy": [(-24, 3), (-12, -3), (0, 0), (12, -4), (26, 2)],
            "round": [(-24, 7), (-12, -6), (8, -8), (24, 2)],
            "short": [(-12, 2), (2, -3), (14, -1)],
            "peaked": [(-24, 4), (4, -8), (8, -8), (26, 4)],
            "flat": [(-26, 0), (0, -1), (26, 0)],
            "tilted": [(-24, 8), (0, 0), (24, -6)],
            "sad": [(-24, -4), (-4, 2), (18, 6), (26, 10)],
            "swoop": [(-26, 8), (-14, -2), (6, -6), (20, -2), (28, 8)],
        }[kind]
        pts = [(cx + px * s, y + py) for px, py in shapes]
        w0, w1 = style.get("w", (5.0, 2.4))
        outline = tube(pts, lambda t: w0 + (w1 - w0) * t ** 1.2, n=12, cap0="round", cap1="round")
        svg.path(smooth(outline), fill=col)


# ---------------------------------------------------------------- mouths

def draw_lips(svg, style):
    mx, my = MOUTH
    kind = style["kind"]
    line = style.get("line", "#a9506a")
    if kind == "smile":
        svg.path(smooth([(mx - 15, my - 4), (mx, my + 6), (mx + 15, my - 4)], False), stroke=line, width=4.6)
    elif kind == "open":
        d = smooth([(mx - 17, my - 5, "c"), (mx + 17, my - 5, "c"), (mx + 12, my + 9), (mx, my + 15),
                    (mx - 12, my + 9)])
        cid = svg.uid("m")
        svg.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        svg.path(d, fill="#b84a66")
        svg.raw(f'<g clip-path="url(#{cid})">')
        svg.path(ellipse(mx, my + 15, 12, 8), fill="#f58aa4")
        svg.path(poly([(mx - 17, my - 6), (mx + 17, my - 6), (mx + 15, my - 1), (mx - 15, my - 1)]), fill="#ffffff")
        svg.raw("</g>")
        svg.path(d, stroke=line, width=3.4)
    elif kind == "cat":
        svg.path(smooth([(mx - 16, my - 4), (mx - 8, my + 5), (mx, my - 2, "c"), (mx + 8, my + 5), (mx + 16, my - 4)],
                        False), stroke=line, width=4.2)
    elif kind == "pout":
        d = smooth([(mx - 11, my + 1, "c"), (mx - 5, my - 5), (mx, my - 2, "c"), (mx + 5, my - 5),
                    (mx + 11, my + 1, "c"), (mx + 5, my + 8), (mx - 5, my + 8)])
        svg.path(d, fill=style.get("fill", "#ef8aa3"), stroke=line, width=2.8)
        svg.path(smooth([(mx - 9, my + 1), (mx, my + 2.5), (mx + 9, my + 1)], False), stroke=line, width=2.2)
        svg.path(ellipse(mx + 4, my + 4, 3, 1.6), fill="#ffffff", opacity=0.8)
    elif kind == "oh":
        svg.path(ellipse(mx, my + 3, 8, 10), fill="#b84a66", stroke=line, width=3)
        svg.path(ellipse(mx, my + 8, 5, 3.5), fill="#f58aa4")
    elif kind == "tongue":
        svg.path(ellipse(mx + 5, my + 6, 7, 8), fill="#f58aa4", stroke=line, width=2.8)
        svg.path(smooth([(mx + 5, my + 3), (mx + 5, my + 10)], False), stroke="#d9637f", width=2)
        svg.path(smooth([(mx - 15, my - 4), (mx, my + 3), (mx + 15, my - 4)], False), stroke=line, width=4.4)
    elif kind == "lipstick":
        col = style.get("fill", "#e2607f")
        up = smooth([(mx - 17, my, "c"), (mx - 7, my - 7), (mx, my - 3, "c"), (mx + 7, my - 7), (mx + 17, my, "c"),
                     (mx, my + 2)])
        lo = smooth([(mx - 17, my, "c"), (mx, my + 2), (mx + 17, my, "c"), (mx + 9, my + 10), (mx - 9, my + 10)])
        svg.path(lo, fill=col, stroke=darker(col, 0.3), width=2.6)
        svg.path(up, fill=darker(col, 0.08), stroke=darker(col, 0.3), width=2.6)
        svg.path(ellipse(mx - 4, my + 6, 4, 1.8), fill="#ffffff", opacity=0.75)
    elif kind == "fang":
        svg.path(smooth([(mx - 16, my - 4), (mx, my + 5), (mx + 16, my - 4)], False), stroke=line, width=4.4)
        svg.path(poly([(mx + 4, my + 2.5), (mx + 11, my), (mx + 8, my + 9)]), fill="#ffffff", stroke=line, width=2.2)
    elif kind == "grin":
        d = smooth([(mx - 18, my - 3, "c"), (mx + 18, my - 3, "c"), (mx + 10, my + 9), (mx - 10, my + 9)])
        svg.path(d, fill="#ffffff", stroke=line, width=3.4)
        svg.path(smooth([(mx - 15, my + 2), (mx, my + 4), (mx + 15, my + 2)], False), stroke="#e3c9d3", width=2)
    elif kind == "tiny":
        svg.path(smooth([(mx - 7, my - 1), (mx, my + 3), (mx + 7, my - 1)], False), stroke=line, width=4)
    elif kind == "smirk":
        svg.path(smooth([(mx - 12, my + 1), (mx + 2, my + 4), (mx + 14, my - 6)], False), stroke=line, width=4.4)
    elif kind == "heart":
        svg.path(heart(mx, my + 2, 13), fill=style.get("fill", "#ef7f9c"), stroke=line, width=2.6)
        svg.path(ellipse(mx - 4, my, 3, 1.6), fill="#ffffff", opacity=0.8)
    elif kind == "kiss":
        svg.path(ellipse(mx, my + 2, 7, 8), fill=style.get("fill", "#ef7f9c"), stroke=line, width=2.6)
        svg.path(smooth([(mx - 5, my + 2), (mx, my + 3), (mx + 5, my + 2)], False), stroke=line, width=2)
    elif kind == "wavy":
        svg.path(smooth([(mx - 16, my), (mx - 8, my + 4), (mx, my), (mx + 8, my + 4), (mx + 16, my)], False),
                 stroke=line, width=4.2)
    elif kind == "d_smile":
        d = smooth([(mx - 14, my - 3, "c"), (mx + 14, my - 3, "c"), (mx + 8, my + 10), (mx - 8, my + 10)])
        svg.path(d, fill="#b84a66", stroke=line, width=3.2)
        svg.path(ellipse(mx, my + 8, 7, 3.5), fill="#f58aa4")
    elif kind == "cat_open":
        d = smooth([(mx - 16, my - 4, "c"), (mx - 8, my + 2), (mx, my - 2, "c"), (mx + 8, my + 2), (mx + 16, my - 4, "c"),
                    (mx + 6, my + 12), (mx - 6, my + 12)])
        svg.path(d, fill="#b84a66", stroke=line, width=3.2)
        svg.path(ellipse(mx, my + 9, 6, 3.5), fill="#f58aa4")
    else:
        raise ValueError(kind)

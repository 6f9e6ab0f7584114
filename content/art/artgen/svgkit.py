"""The one SVG toolkit of Poppet's art generators (the item art here, the UI art in content/ui): numbers,
colours, path data of shapes, SVG elements, and layered "pieces" (outline + fill + soft shade +
highlight + detail lines).

Functions named after a shape (`rect`, `circle`, `rounded_star`...) return path data, for a `d`
attribute or a piece; functions ending in `_tag` return one SVG element as text; `document` and
`Svg.text` return a whole file.

Standard library only. Every coordinate is in artboard pixels (800x1000 for doll items).
"""

import colorsys
import math

OUTLINE = 5.0          # visible outline width in px (drawn as a 2x stroke under the fill)
DETAIL = 3.2           # width of inner detail lines (folds, seams, strands)
SHADE_SHIFT = (-8.0, -6.0)  # the lit copy is shifted up-left: shade shows on the lower right
SHADE = "#3b2656"          # the one shade layer: this colour at SHADE_OPACITY over the piece
SHADE_OPACITY = "0.16"


# ---------------------------------------------------------------- numbers and colours

def num(v, places=1):
    """Compact decimal for SVG: at most `places` decimals, no trailing zeros, never "-0". The item art
    writes one decimal (a tenth of an artboard pixel); the UI art, drawn smaller, two."""
    text = f"{v:.{places}f}".rstrip("0").rstrip(".") if places else f"{v:.0f}"
    return "0" if text in ("-0", "") else text


def hex2rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb2hex(r, g, b):
    c = lambda v: max(0, min(255, int(round(v * 255))))
    return f"#{c(r):02x}{c(g):02x}{c(b):02x}"


def darker(h, amount=0.15, sat=0.10):
    """Same hue, value lowered by `amount` (0..1) and saturation raised a little."""
    r, g, b = hex2rgb(h)
    hh, s, v = colorsys.rgb_to_hsv(r, g, b)
    s = min(1.0, s + sat * (1.0 - s) + (0.05 if s > 0.05 else 0.0))
    v = max(0.0, v * (1.0 - amount))
    return rgb2hex(*colorsys.hsv_to_rgb(hh, s, v))


def lighter(h, amount=0.3):
    """Mix with white."""
    r, g, b = hex2rgb(h)
    return rgb2hex(r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount)


def mix(a, b, t):
    ra, ga, ba = hex2rgb(a)
    rb, gb, bb = hex2rgb(b)
    return rgb2hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def line_of(fill):
    """The outline tone of a fill: a darker, slightly richer version, never black."""
    return darker(fill, 0.36, 0.18)


def shade_of(fill):
    return darker(fill, 0.15, 0.06)


class Paint:
    """Colours of one piece. Colourable paints are near-white with translucent shading so a
    multiplicative tint recolours them and the shading survives."""

    def __init__(self, fill, line=None, shade=None, hi=None, detail=None):
        self.fill = fill
        self.line = line or line_of(fill)
        self.shade = shade or shade_of(fill)
        self.hi = hi or lighter(fill, 0.55)
        self.detail = detail or self.line
        self.tintable = False


def tint_paint():
    p = Paint("#ebe5e7", line="#9d92a2", hi="#ffffff", detail="#b3a8b5")
    p.tintable = True
    return p


def paint(fill, **kw):
    return Paint(fill, **kw)


# ---------------------------------------------------------------- drawn for tinting

# The main fill of a tinted item is drawn at this grey; the tint brings it back to the designed colour.
# Lighter tones (highlights, white details) keep the range above it, so a tint keeps them lighter.
TINT_BASE = 0.90
TINT_BASE_PALE = 0.96   # for near-white designs, whose tint cannot lift a grey back to white


def _lum(h):
    r, g, b = hex2rgb(h)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def _tint_base(design):
    r, g, b = hex2rgb(design)
    _, s, _ = colorsys.rgb_to_hsv(r, g, b)
    return TINT_BASE_PALE if s < 0.08 else TINT_BASE


def neutral_of(colour, design):
    """The grey that, multiplied by the tint of `design`, gives `colour`'s tone: the designed colour's
    own tones keep their shading in value, other hues become neutral details."""
    base = _tint_base(design)
    lf = max(_lum(design), 1e-3)
    k = _lum(colour) / lf
    if k <= 1.0:
        v = base * k
    else:
        v = base + (1.0 - base) * min(1.0, (k - 1.0) / max(1e-3, 1.0 / lf - 1.0))
    return rgb2hex(v, v, v)


def tint_of(design):
    """The item's own tint (hue, saturation, value on 0..255) that turns the neutral art into `design`."""
    r, g, b = hex2rgb(design)
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    v = min(1.0, v / _tint_base(design))
    return (int(round(h * 255)), int(round(s * 255)), max(1, int(round(v * 255))))


def neutralise(svg_text, design):
    """Every colour of a finished drawing replaced by its neutral tone (masks use 3-digit colours and
    stay as they are)."""
    import re
    return re.sub(r'(?<=")#[0-9a-fA-F]{6}(?=")', lambda m: neutral_of(m.group(0), design), svg_text)


# ---------------------------------------------------------------- geometry

def lerp(a, b, t):
    return a + (b - a) * t


def lerp2(p, q, t):
    return (lerp(p[0], q[0], t), lerp(p[1], q[1], t))


def mirror_x(p, cx=400.0):
    if len(p) > 2:
        return (2 * cx - p[0], p[1]) + tuple(p[2:])
    return (2 * cx - p[0], p[1])


def mirror_pts(pts, cx=400.0):
    return [mirror_x(p, cx) for p in pts]


def sym(right_half, cx=400.0):
    """A closed outline from its right half: `right_half` runs from a point on the centre line,
    down the right side and back to (or near) the centre line; the mirrored half is appended in
    reverse order so the outline stays one loop."""
    left = [mirror_x(p, cx) for p in reversed(right_half)]
    # drop duplicated centre points
    if left and abs(left[0][0] - right_half[-1][0]) < 0.01 and abs(left[0][1] - right_half[-1][1]) < 0.01:
        left = left[1:]
    if left and abs(left[-1][0] - right_half[0][0]) < 0.01 and abs(left[-1][1] - right_half[0][1]) < 0.01:
        left = left[:-1]
    return list(right_half) + left


def translate(pts, dx, dy):
    return [(p[0] + dx, p[1] + dy) + tuple(p[2:]) for p in pts]


def scale_about(pts, cx, cy, sx, sy=None):
    sy = sx if sy is None else sy
    return [(cx + (p[0] - cx) * sx, cy + (p[1] - cy) * sy) + tuple(p[2:]) for p in pts]


def rotate_about(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    out = []
    for p in pts:
        x, y = p[0] - cx, p[1] - cy
        out.append((cx + x * c - y * s, cy + x * s + y * c) + tuple(p[2:]))
    return out


def _is_corner(p):
    return len(p) > 2 and p[2] == "c"


def smooth(pts, closed=True, tension=1.0):
    """Catmull-Rom spline through the points as cubic Beziers. A point written (x, y, 'c') is a
    sharp corner (its tangents are zero)."""
    n = len(pts)
    if n < 2:
        return ""
    P = [(p[0], p[1]) for p in pts]

    def tangent(i):
        if _is_corner(pts[i]):
            return (0.0, 0.0)
        if closed:
            a, b = P[(i - 1) % n], P[(i + 1) % n]
        else:
            a = P[max(i - 1, 0)]
            b = P[min(i + 1, n - 1)]
            if i == 0 or i == n - 1:
                return (0.0, 0.0)
        return ((b[0] - a[0]) * tension / 6.0, (b[1] - a[1]) * tension / 6.0)

    d = [f"M{num(P[0][0])} {num(P[0][1])}"]
    segs = n if closed else n - 1
    for i in range(segs):
        j = (i + 1) % n
        t0, t1 = tangent(i), tangent(j)
        c1 = (P[i][0] + t0[0], P[i][1] + t0[1])
        c2 = (P[j][0] - t1[0], P[j][1] - t1[1])
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(P[j][0])} {num(P[j][1])}")
    if closed:
        d.append("Z")
    return "".join(d)


def poly(pts, closed=True):
    d = "M" + " L".join(f"{num(p[0])} {num(p[1])}" for p in pts)
    return d + ("Z" if closed else "")


def ellipse(cx, cy, rx, ry, rot=0.0, n=None):
    """Ellipse as a path (rotatable, usable everywhere a path is)."""
    k = 0.5523
    pts = [(cx + rx, cy), (cx, cy + ry), (cx - rx, cy), (cx, cy - ry)]
    if rot:
        pass
    a = math.radians(rot)
    ca, sa = math.cos(a), math.sin(a)

    def R(x, y):
        x -= cx
        y -= cy
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)

    c = [
        ((cx + rx, cy + ry * k), (cx + rx * k, cy + ry), (cx, cy + ry)),
        ((cx - rx * k, cy + ry), (cx - rx, cy + ry * k), (cx - rx, cy)),
        ((cx - rx, cy - ry * k), (cx - rx * k, cy - ry), (cx, cy - ry)),
        ((cx + rx * k, cy - ry), (cx + rx, cy - ry * k), (cx + rx, cy)),
    ]
    s = R(cx + rx, cy)
    d = [f"M{num(s[0])} {num(s[1])}"]
    for c1, c2, e in c:
        c1, c2, e = R(*c1), R(*c2), R(*e)
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(e[0])} {num(e[1])}")
    return "".join(d) + "Z"


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rect(x, y, w, h, r=0.0):
    if r <= 0:
        return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)}"
            f"V{num(y + h - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)}H{num(x + r)}"
            f"A{num(r)} {num(r)} 0 0 1 {num(x)} {num(y + h - r)}V{num(y + r)}A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)}Z")


def arc_point(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def round_corners(verts, roundness, places=2):
    """A closed polygon whose every corner is rounded by a quadratic curve starting `roundness` / 2 of
    the way along each side (0..1)."""
    out = []
    n = len(verts)
    for i in range(n):
        prev, cur, nxt = verts[i - 1], verts[i], verts[(i + 1) % n]
        a = (cur[0] + (prev[0] - cur[0]) * roundness / 2, cur[1] + (prev[1] - cur[1]) * roundness / 2)
        b = (cur[0] + (nxt[0] - cur[0]) * roundness / 2, cur[1] + (nxt[1] - cur[1]) * roundness / 2)
        out.append(("M" if i == 0 else "L") + f"{num(a[0], places)} {num(a[1], places)}")
        out.append(f"Q{num(cur[0], places)} {num(cur[1], places)} {num(b[0], places)} {num(b[1], places)}")
    return " ".join(out) + " Z"


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90.0, round_tips=False):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        p = (cx + r * math.cos(a), cy + r * math.sin(a))
        pts.append(p if (round_tips and i % 2 == 0) else p + ("c",))
    return pts


def star(cx, cy, r_out, r_in=None, n=5, rot=-90.0, soft=True):
    r_in = r_out * 0.48 if r_in is None else r_in
    pts = star_pts(cx, cy, r_out, r_in, n, rot)
    if soft:
        # rounded inner corners, pointy-but-soft tips
        pts = [(p[0], p[1]) if i % 2 == 1 else p for i, p in enumerate(pts)]
        return smooth(pts, True, 0.35)
    return poly(pts)


def rounded_star(cx, cy, outer, inner, points=5, rotation=-90.0, roundness=0.35):
    """A star with every tip and notch rounded alike (the UI's stars and badges); `star` is the softer
    spline star of prints and charms."""
    verts = [(p[0], p[1]) for p in star_pts(cx, cy, outer, inner, points, rotation)]
    return round_corners(verts, roundness)


def heart(cx, cy, s, rot=0.0):
    """Heart of width ~2s centred near (cx, cy), a spline through its outline (prints and charms)."""
    pts = [(0, -0.35), (0.35, -0.85), (0.85, -0.75), (1.0, -0.3), (0.7, 0.25), (0, 0.9, "c"),
           (-0.7, 0.25), (-1.0, -0.3), (-0.85, -0.75), (-0.35, -0.85), (0, -0.35, "c")]
    pts = [(cx + p[0] * s, cy + p[1] * s) + tuple(p[2:]) for p in pts]
    if rot:
        pts = rotate_about(pts, cx, cy, rot)
    return smooth(pts[:-1], True)


def plump_heart(cx, cy, size):
    """A plump heart roughly size x size centred on (cx, cy), with rounder lobes than `heart` (the UI's
    icons and glyphs)."""
    s = size / 100.0

    def at(x, y):
        return f"{num(cx + (x - 50) * s, 2)} {num(cy + (y - 52) * s, 2)}"

    return (f"M{at(50, 92)} C{at(20, 70)} {at(2, 52)} {at(4, 32)} C{at(6, 12)} {at(30, 4)} {at(42, 14)} "
            f"C{at(46, 18)} {at(48, 22)} {at(50, 26)} C{at(52, 22)} {at(54, 18)} {at(58, 14)} "
            f"C{at(70, 4)} {at(94, 12)} {at(96, 32)} C{at(98, 52)} {at(80, 70)} {at(50, 92)} Z")


def pinched_sparkle(cx, cy, size, pinch=0.22):
    """Four-pointed twinkle as a concave diamond, size tip to tip, its sides pinched by `pinch` (the UI's
    sparkles); `sparkle` is the spline twinkle of prints."""
    r = size / 2.0
    k = r * pinch

    def at(x, y):
        return f"{num(x, 2)} {num(y, 2)}"

    return (f"M{at(cx, cy - r)} Q{at(cx + k, cy - k)} {at(cx + r, cy)} Q{at(cx + k, cy + k)} {at(cx, cy + r)} "
            f"Q{at(cx - k, cy + k)} {at(cx - r, cy)} Q{at(cx - k, cy - k)} {at(cx, cy - r)} Z")


def glyph_contour(points, ox, oy, scale):
    """One closed TrueType contour (quadratic points (x, y, on_curve) in font units, y up) as path data,
    its origin at (ox, oy) and scaled by `scale`."""
    def at(pt):
        return f"{num(ox + pt[0] * scale, 2)} {num(oy - pt[1] * scale, 2)}"

    if not points:
        return ""
    # Start on an on-curve point; if there is none, start at the midpoint of the first two.
    start_index = next((i for i, p in enumerate(points) if p[2]), None)
    if start_index is None:
        a, b = points[0], points[1]
        start = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)
        ordered = points[1:] + points[:1]
    else:
        start = points[start_index]
        ordered = points[start_index + 1:] + points[:start_index]
    out = [f"M{at(start)}"]
    control = None
    for pt in ordered + [start]:
        if pt[2]:
            out.append(f"L{at(pt)}" if control is None else f"Q{at(control)} {at(pt)}")
            control = None
        else:
            if control is not None:                       # implied on-curve point between two controls
                out.append(f"Q{at(control)} {at(((control[0] + pt[0]) / 2, (control[1] + pt[1]) / 2))}")
            control = pt
    out.append("Z")
    return "".join(out)


def sparkle(cx, cy, r, thin=0.22):
    """Four-pointed twinkle, a spline through its tips."""
    pts = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        rr = r if i % 2 == 0 else r * thin
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)) + (("c",) if i % 2 == 0 else ()))
    return smooth(pts, True, 0.6)


def flower_pts(cx, cy, r, petals=5, depth=0.35, rot=-90.0, samples=6):
    pts = []
    total = petals * samples
    for i in range(total):
        a = math.radians(rot) + 2 * math.pi * i / total
        phase = (i % samples) / samples
        rr = r * (1 - depth * (abs(math.cos(math.pi * phase)) ** 3))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def flower(cx, cy, r, petals=5, depth=0.35, rot=-90.0):
    return smooth(flower_pts(cx, cy, r, petals, depth, rot), True)


def scallop_line(x0, x1, y, n, amp, down=True):
    """Points of a scalloped edge from x0 to x1 (n bumps), corners at the dips."""
    pts = []
    for i in range(n + 1):
        x = lerp(x0, x1, i / n)
        pts.append((x, y, "c"))
        if i < n:
            xm = lerp(x0, x1, (i + 0.5) / n)
            pts.append((xm, y + (amp if down else -amp)))
    return pts


def polyline_at(points, t):
    """Point and tangent on a polyline at arc-length fraction t (0..1)."""
    segs = []
    total = 0.0
    for a, b in zip(points, points[1:]):
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        segs.append((a, b, L))
        total += L
    dist = max(0.0, min(1.0, t)) * total
    for a, b, L in segs:
        if dist <= L or (a, b, L) == segs[-1]:
            u = 0.0 if L == 0 else min(1.0, dist / L)
            p = lerp2(a, b, u)
            tx, ty = (b[0] - a[0]) / (L or 1), (b[1] - a[1]) / (L or 1)
            return p, (tx, ty)
        dist -= L
    a, b, L = segs[-1]
    return b, ((b[0] - a[0]) / L, (b[1] - a[1]) / L)


def tube(points, radius_fn, t0=0.0, t1=1.0, n=10, cap0="round", cap1="round"):
    """Outline points of a tapered tube along a polyline between fractions t0 and t1.
    radius_fn(t) gives the half width at fraction t; caps are 'round' or 'flat'."""
    left, right = [], []
    for i in range(n + 1):
        t = lerp(t0, t1, i / n)
        (x, y), (tx, ty) = polyline_at(points, t)
        r = radius_fn(t)
        nx, ny = -ty, tx
        left.append((x + nx * r, y + ny * r))
        right.append((x - nx * r, y - ny * r))
    (ex, ey), (etx, ety) = polyline_at(points, t1)
    (sx, sy), (stx, sty) = polyline_at(points, t0)
    r1, r0 = radius_fn(t1), radius_fn(t0)
    pts = list(left)
    if cap1 == "round":
        pts.append((ex + etx * r1, ey + ety * r1))
    else:
        pts[-1] = pts[-1] + ("c",)
    rr = list(reversed(right))
    if cap1 != "round":
        rr[0] = rr[0] + ("c",)
    if cap0 != "round":
        rr[-1] = rr[-1] + ("c",)
        pts[0] = pts[0] + ("c",)
    pts += rr
    if cap0 == "round":
        pts.append((sx - stx * r0, sy - sty * r0))
    return pts


# ---------------------------------------------------------------- elements

def attrs(fill=None, stroke=None, width=None, opacity=None, extra=""):
    """Paint attributes of an element: no fill unless given, a round-joined stroke of `width` (4)."""
    out = [f'fill="{fill}"' if fill else 'fill="none"']
    if stroke:
        out.append(f'stroke="{stroke}" stroke-width="{num(width or 4, 2)}" '
                   'stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        out.append(f'opacity="{num(opacity, 2)}"')
    if extra:
        out.append(extra)
    return " ".join(out)


def rect_tag(x, y, w, h, r=0, **paint_attrs):
    return (f'<rect x="{num(x, 2)}" y="{num(y, 2)}" width="{num(w, 2)}" height="{num(h, 2)}" '
            f'rx="{num(r, 2)}" ry="{num(r, 2)}" {attrs(**paint_attrs)}/>')


def circle_tag(cx, cy, r, **paint_attrs):
    return f'<circle cx="{num(cx, 2)}" cy="{num(cy, 2)}" r="{num(r, 2)}" {attrs(**paint_attrs)}/>'


def ellipse_tag(cx, cy, rx, ry, **paint_attrs):
    return (f'<ellipse cx="{num(cx, 2)}" cy="{num(cy, 2)}" rx="{num(rx, 2)}" ry="{num(ry, 2)}" '
            f'{attrs(**paint_attrs)}/>')


def path_tag(d, **paint_attrs):
    return f'<path d="{d}" {attrs(**paint_attrs)}/>'


def group_tag(body, transform=None, opacity=None):
    group_attrs = []
    if transform:
        group_attrs.append(f'transform="{transform}"')
    if opacity is not None:
        group_attrs.append(f'opacity="{num(opacity, 2)}"')
    return f'<g {" ".join(group_attrs)}>{body}</g>'


def _gradient_stops(stops):
    """Stops (offset, colour[, opacity]) as <stop> elements."""
    return "".join(f'<stop offset="{num(o, 2)}" stop-color="{c}"'
                   + (f' stop-opacity="{num(a, 2)}"' if a is not None else "") + "/>"
                   for o, c, a in ((s + (None,))[:3] for s in stops))


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="{num(x1, 2)}" y1="{num(y1, 2)}" x2="{num(x2, 2)}" y2="{num(y2, 2)}">'
            f"{_gradient_stops(stops)}</linearGradient>")


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    return (f'<radialGradient id="{gid}" cx="{num(cx, 2)}" cy="{num(cy, 2)}" r="{num(r, 2)}">'
            f"{_gradient_stops(stops)}</radialGradient>")


# ---------------------------------------------------------------- documents

def _svg_open(w, h):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'


def document(width, height, body, defs=""):
    """A whole SVG file around element text (the UI art); `Svg` builds item art piece by piece."""
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return f"{_svg_open(width, height)}\n{defs_block}{body}\n</svg>\n"


class Svg:
    def __init__(self, w=800, h=1000, prefix="c"):
        self.w, self.h = w, h
        self.prefix = prefix
        self.defs = []
        self.body = []
        self._n = 0
        self.main_fill = None      # fill of the first piece: the colour the item is designed in
        self.tint_drawn = False    # a piece was drawn with tint_paint(): the art is neutral already

    def uid(self, prefix="c"):
        self._n += 1
        return f"{self.prefix}_{prefix}{self._n}"

    def raw(self, s):
        self.body.append(s)

    def path(self, d, fill="none", stroke=None, width=None, opacity=None, cap="round", join="round",
             extra=""):
        a = [f'd="{d}"', f'fill="{fill}"']
        if stroke:
            a.append(f'stroke="{stroke}" stroke-width="{num(width or DETAIL)}" stroke-linecap="{cap}" '
                     f'stroke-linejoin="{join}"')
        if opacity is not None and opacity < 1:
            a.append(f'opacity="{opacity:.2f}"')
        if extra:
            a.append(extra)
        self.body.append("<path " + " ".join(a) + "/>")

    def open_group(self, attrs=""):
        self.body.append(f"<g {attrs}>" if attrs else "<g>")

    def close_group(self):
        self.body.append("</g>")

    def piece(self, shapes, pt, shades=(), his=(), details=(), auto_shade=True, shift=SHADE_SHIFT,
              outline=OUTLINE, lines_on_top=(), hi_opacity=0.9, fills=(), under=()):
        """One flat-vector piece: all `shapes` share one outline (the outline stroke of every
        shape is laid first, then every fill, so overlaps merge), then inside the piece: pattern
        `fills` [(d, colour)], extra `shades`, the soft shade crescent along the lower right
        (the piece minus a copy shifted up-left, as a translucent dark layer so it shades
        patterns and survives tinting alike), highlights `his` and detail lines.

        details: path data stroked with the detail colour, or (d, colour, width).
        lines_on_top: (d, colour, width) stroked unclipped on top; under: extra shapes laid
        under the outline (e.g. a lining)."""
        if isinstance(shapes, str):
            shapes = [shapes]
        if self.main_fill is None:
            self.main_fill = pt.fill
        self.tint_drawn |= pt.tintable
        self.open_group()
        for d, col in under:
            self.body.append(f'<path d="{d}" fill="{col}" stroke="{pt.line}" stroke-width="{num(outline * 2)}" '
                             'stroke-linejoin="round"/>')
        for d in shapes:
            self.body.append(f'<path d="{d}" fill="{pt.line}" stroke="{pt.line}" '
                             f'stroke-width="{num(outline * 2)}" stroke-linejoin="round"/>')
        for d in shapes:
            self.body.append(f'<path d="{d}" fill="{pt.fill}"/>')
        # Inside the piece. A mask rather than a clip path: librsvg merges the children of a clip
        # path into one path, so overlapping shapes drawn in opposite directions would cancel out.
        cid = self.uid("k")
        self.defs.append(f'<mask id="{cid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{self.w}" '
                         f'height="{self.h}">' + "".join(f'<path d="{d}" fill="#fff"/>' for d in shapes) + "</mask>")
        self.body.append(f'<g mask="url(#{cid})">')
        for fl in fills:
            d, col = fl[0], fl[1]
            op = f' opacity="{fl[2]:.2f}"' if len(fl) > 2 else ""
            self.body.append(f'<path d="{d}" fill="{col}"{op}/>')
        for d in shades:
            self.body.append(f'<path d="{d}" fill="{SHADE}" opacity="{SHADE_OPACITY}"/>')
        if auto_shade:
            mid = self.uid("m")
            self.defs.append(
                f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{self.w}" height="{self.h}">'
                + "".join(f'<path d="{d}" fill="#fff"/>' for d in shapes)
                + f'<g transform="translate({num(shift[0])} {num(shift[1])})">'
                + "".join(f'<path d="{d}" fill="#000"/>' for d in shapes) + "</g></mask>")
            self.body.append(f'<rect width="{self.w}" height="{self.h}" fill="{SHADE}" '
                             f'opacity="{SHADE_OPACITY}" mask="url(#{mid})"/>')
        for d in his:
            self.body.append(f'<path d="{d}" fill="{pt.hi}" opacity="{hi_opacity:.2f}"/>')
        for d in details:
            if isinstance(d, tuple):
                dd, col, w = d
                self.body.append(f'<path d="{dd}" fill="none" stroke="{col}" stroke-width="{num(w)}" '
                                 'stroke-linecap="round" stroke-linejoin="round"/>')
            else:
                self.body.append(f'<path d="{d}" fill="none" stroke="{pt.detail}" '
                                 f'stroke-width="{num(DETAIL)}" stroke-linecap="round" '
                                 'stroke-linejoin="round"/>')
        self.body.append("</g>")
        for d, col, w in lines_on_top:
            self.body.append(f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{num(w)}" '
                             'stroke-linecap="round" stroke-linejoin="round"/>')
        self.close_group()

    def text(self):
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        return _svg_open(self.w, self.h) + defs + "\n".join([""] + self.body + [""]) + "</svg>\n"

"""Small helpers shared by the UI art generators: the palette, SVG element builders and lettering.

Everything returns SVG source text. Coordinates are pixels of the artboard being drawn.
"""

import math
import os

import ttf_outline

# --- palette ---------------------------------------------------------------------------------------
# Flat pastels with soft outlines in a darker tone of the same hue; never pure black.

INK = "#6B4A63"          # plum: the neutral outline and text colour
INK_SOFT = "#9A7A93"
CREAM = "#FFF8EF"
CREAM_DEEP = "#F6E6D6"
WHITE = "#FFFFFF"

FAMILIES = {
    #            face       light      lip (side)  ink        highlight
    "pink":   ("#FFB3C8", "#FFD2DF", "#EE8EAC", "#B24F77", "#FFE6EE"),
    "lilac":  ("#D3C2F3", "#E5DAFA", "#B19BE0", "#6F55A8", "#F2ECFD"),
    "mint":   ("#AEE6D0", "#D2F3E6", "#84CCB0", "#3C8A6E", "#E6FAF2"),
    "butter": ("#FFE29A", "#FFEFC2", "#F1C462", "#A8741C", "#FFF7DC"),
    "coral":  ("#FFB9AC", "#FFD6CE", "#F1917F", "#B2514A", "#FFE9E4"),
    "sky":    ("#BFE0FA", "#DDEFFD", "#93C4EC", "#4C7FB0", "#EEF7FE"),
    "grey":   ("#E4DFE9", "#EEEAF2", "#CBC3D4", "#9D93A9", "#F5F2F8"),
}


def Family(name):
    face, light, lip, ink, hi = FAMILIES[name]
    return {"face": face, "light": light, "lip": lip, "ink": ink, "hi": hi}


# Colours used by the little illustrations (icons, splash, ads).
SKIN = "#FFE3D3"
SKIN_INK = "#C98E7C"
HAIR = "#C9A2EC"
HAIR_INK = "#7C59A8"
HAIR_HI = "#E4CFFA"
BLUSH = "#FF9EB9"
BOW = "#FF8FB1"
BOW_INK = "#B24F77"


# --- documents -------------------------------------------------------------------------------------

def Svg(width, height, body, defs=""):
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{defs_block}{body}\n</svg>\n')


def Num(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def Attrs(fill=None, stroke=None, width=None, opacity=None, extra=""):
    out = []
    out.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        out.append(f'stroke="{stroke}" stroke-width="{Num(width or 4)}" '
                   'stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        out.append(f'opacity="{Num(opacity)}"')
    if extra:
        out.append(extra)
    return " ".join(out)


def Rect(x, y, w, h, r=0, **kw):
    return (f'<rect x="{Num(x)}" y="{Num(y)}" width="{Num(w)}" height="{Num(h)}" '
            f'rx="{Num(r)}" ry="{Num(r)}" {Attrs(**kw)}/>')


def Circle(cx, cy, r, **kw):
    return f'<circle cx="{Num(cx)}" cy="{Num(cy)}" r="{Num(r)}" {Attrs(**kw)}/>'


def Ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{Num(cx)}" cy="{Num(cy)}" rx="{Num(rx)}" ry="{Num(ry)}" {Attrs(**kw)}/>'


def Path(d, **kw):
    return f'<path d="{d}" {Attrs(**kw)}/>'


def Group(body, transform=None, opacity=None):
    attrs = []
    if transform:
        attrs.append(f'transform="{transform}"')
    if opacity is not None:
        attrs.append(f'opacity="{Num(opacity)}"')
    return f'<g {" ".join(attrs)}>{body}</g>'


def LinearGradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    stop_tags = "".join(f'<stop offset="{Num(o)}" stop-color="{c}"'
                        + (f' stop-opacity="{Num(a)}"' if a is not None else "") + "/>"
                        for o, c, a in ((s + (None,))[:3] for s in stops))
    return (f'<linearGradient id="{gid}" x1="{Num(x1)}" y1="{Num(y1)}" x2="{Num(x2)}" y2="{Num(y2)}">'
            f"{stop_tags}</linearGradient>")


def RadialGradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    stop_tags = "".join(f'<stop offset="{Num(o)}" stop-color="{c}"'
                        + (f' stop-opacity="{Num(a)}"' if a is not None else "") + "/>"
                        for o, c, a in ((s + (None,))[:3] for s in stops))
    return (f'<radialGradient id="{gid}" cx="{Num(cx)}" cy="{Num(cy)}" r="{Num(r)}">'
            f"{stop_tags}</radialGradient>")


# --- shapes ----------------------------------------------------------------------------------------

def StarPath(cx, cy, outer, inner, points=5, rotation=-90.0, roundness=0.0):
    """A star outline; roundness 0..1 rounds the tips with quadratic curves."""
    verts = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / points)
        verts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    if roundness <= 0:
        return "M" + " L".join(f"{Num(x)} {Num(y)}" for x, y in verts) + " Z"
    out = []
    n = len(verts)
    for i in range(n):
        prev, cur, nxt = verts[i - 1], verts[i], verts[(i + 1) % n]
        a = (cur[0] + (prev[0] - cur[0]) * roundness / 2, cur[1] + (prev[1] - cur[1]) * roundness / 2)
        b = (cur[0] + (nxt[0] - cur[0]) * roundness / 2, cur[1] + (nxt[1] - cur[1]) * roundness / 2)
        out.append(("M" if i == 0 else "L") + f"{Num(a[0])} {Num(a[1])}")
        out.append(f"Q{Num(cur[0])} {Num(cur[1])} {Num(b[0])} {Num(b[1])}")
    return " ".join(out) + " Z"


def HeartPath(cx, cy, size):
    """A plump heart roughly size x size, centred on (cx, cy)."""
    s = size / 100.0

    def P(x, y):
        return f"{Num(cx + (x - 50) * s)} {Num(cy + (y - 52) * s)}"

    return (f"M{P(50, 92)} C{P(20, 70)} {P(2, 52)} {P(4, 32)} C{P(6, 12)} {P(30, 4)} {P(42, 14)} "
            f"C{P(46, 18)} {P(48, 22)} {P(50, 26)} C{P(52, 22)} {P(54, 18)} {P(58, 14)} "
            f"C{P(70, 4)} {P(94, 12)} {P(96, 32)} C{P(98, 52)} {P(80, 70)} {P(50, 92)} Z")


def SparklePath(cx, cy, size, pinch=0.22):
    """Four-pointed twinkle: concave diamond; size is tip to tip."""
    r = size / 2.0
    k = r * pinch
    return (f"M{Num(cx)} {Num(cy - r)} Q{Num(cx + k)} {Num(cy - k)} {Num(cx + r)} {Num(cy)} "
            f"Q{Num(cx + k)} {Num(cy + k)} {Num(cx)} {Num(cy + r)} "
            f"Q{Num(cx - k)} {Num(cy + k)} {Num(cx - r)} {Num(cy)} "
            f"Q{Num(cx - k)} {Num(cy - k)} {Num(cx)} {Num(cy - r)} Z")


def ArcPoint(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def BowShape(cx, cy, w, fill=BOW, ink=BOW_INK, stroke=None):
    """A ribbon bow, w wide, centred on its knot."""
    s = w / 100.0
    sw = stroke if stroke is not None else max(2.0, 5 * s)

    def P(x, y):
        return f"{Num(cx + x * s)} {Num(cy + y * s)}"

    left = f"M{P(-6, -2)} C{P(-22, -30)} {P(-52, -30)} {P(-48, -2)} C{P(-46, 22)} {P(-22, 20)} {P(-6, 4)} Z"
    right = f"M{P(6, -2)} C{P(22, -30)} {P(52, -30)} {P(48, -2)} C{P(46, 22)} {P(22, 20)} {P(6, 4)} Z"
    tail_l = f"M{P(-4, 6)} L{P(-20, 34)} L{P(-10, 32)} L{P(-6, 40)} L{P(2, 8)} Z"
    tail_r = f"M{P(4, 6)} L{P(20, 34)} L{P(10, 32)} L{P(6, 40)} L{P(-2, 8)} Z"
    inner_l = f"M{P(-12, -4)} C{P(-22, -16)} {P(-36, -14)} {P(-36, -2)}"
    inner_r = f"M{P(12, -4)} C{P(22, -16)} {P(36, -14)} {P(36, -2)}"
    return (Path(tail_l, fill=fill, stroke=ink, width=sw) + Path(tail_r, fill=fill, stroke=ink, width=sw)
            + Path(left, fill=fill, stroke=ink, width=sw) + Path(right, fill=fill, stroke=ink, width=sw)
            + Path(inner_l, stroke=ink, width=sw * 0.6, opacity=0.45)
            + Path(inner_r, stroke=ink, width=sw * 0.6, opacity=0.45)
            + Rect(cx - 9 * s, cy - 10 * s, 18 * s, 20 * s, 7 * s, fill=fill, stroke=ink, width=sw))


# --- lettering -------------------------------------------------------------------------------------

_FONT_DIRS = {
    "quicksand": "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "comfortaa": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
}
_FONTS = {}


def Font(name):
    if name not in _FONTS:
        path = _FONT_DIRS[name]
        if not os.path.exists(path):
            raise SystemExit(f"font {path} is missing: install the Debian package fonts-{name}")
        _FONTS[name] = ttf_outline.Font(path)
    return _FONTS[name]


def TextD(text, x, baseline, size, font="quicksand", anchor="middle", tracking=0.0):
    return ttf_outline.text_path(Font(font), text, x, baseline, size, anchor, tracking)


def TextWidth(text, size, font="quicksand", tracking=0.0):
    return ttf_outline.text_width(Font(font), text, size, tracking)


def CapHeight(size, font="quicksand"):
    return ttf_outline.cap_height(Font(font), size)


def Label(text, x, cy, size, fill, outline=None, outline_width=0, font="quicksand", anchor="middle",
          tracking=0.0, shadow=None, shadow_dy=0):
    """Lettering centred vertically on cy (by cap height), optionally outlined and shadowed.
    The outline is a separate stroked copy under the fill, so it never eats into the letters."""
    baseline = cy + CapHeight(size, font) / 2
    d = TextD(text, x, baseline, size, font, anchor, tracking)
    out = ""
    if shadow:
        d_shadow = TextD(text, x, baseline + shadow_dy, size, font, anchor, tracking)
        out += Path(d_shadow, fill=shadow, stroke=shadow if outline else None, width=outline_width)
    if outline:
        out += Path(d, fill=outline, stroke=outline, width=outline_width)
    out += Path(d, fill=fill)
    return out

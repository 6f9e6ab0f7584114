"""The UI art's own look, drawn with the one SVG kit (content/art/artgen/svgkit.py): its palette, its
lettering and its ribbon bow. Everything returns SVG source text in pixels of the artboard being drawn.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))

import ttf_outline                                              # noqa: E402
from artgen.svgkit import glyph_contour, num, path_tag, rect_tag  # noqa: E402

# --- output ----------------------------------------------------------------------------------------
# Every file the UI scripts make is written here, so make_all.py --check can compare instead of write.

_would_change = None   # None: write; a list: check only, collecting the paths that would change


def check_only():
    """From now on write_text writes nothing and notes each path whose text differs from the file's."""
    global _would_change
    _would_change = []


def would_change():
    return list(_would_change or [])


def write_text(path, text):
    if _would_change is not None:
        try:
            with open(path, encoding="utf-8", newline="") as handle:
                same = handle.read() == text
        except FileNotFoundError:
            same = False
        if not same:
            _would_change.append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(text)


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


def family_colours(name):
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


# --- drawings --------------------------------------------------------------------------------------

def bow_shape(cx, cy, w, fill=BOW, ink=BOW_INK, stroke=None):
    """A ribbon bow, w wide, centred on its knot."""
    s = w / 100.0
    sw = stroke if stroke is not None else max(2.0, 5 * s)

    def at(x, y):
        return f"{num(cx + x * s, 2)} {num(cy + y * s, 2)}"

    left = f"M{at(-6, -2)} C{at(-22, -30)} {at(-52, -30)} {at(-48, -2)} C{at(-46, 22)} {at(-22, 20)} {at(-6, 4)} Z"
    right = f"M{at(6, -2)} C{at(22, -30)} {at(52, -30)} {at(48, -2)} C{at(46, 22)} {at(22, 20)} {at(6, 4)} Z"
    tail_l = f"M{at(-4, 6)} L{at(-20, 34)} L{at(-10, 32)} L{at(-6, 40)} L{at(2, 8)} Z"
    tail_r = f"M{at(4, 6)} L{at(20, 34)} L{at(10, 32)} L{at(6, 40)} L{at(-2, 8)} Z"
    inner_l = f"M{at(-12, -4)} C{at(-22, -16)} {at(-36, -14)} {at(-36, -2)}"
    inner_r = f"M{at(12, -4)} C{at(22, -16)} {at(36, -14)} {at(36, -2)}"
    return (path_tag(tail_l, fill=fill, stroke=ink, width=sw) + path_tag(tail_r, fill=fill, stroke=ink, width=sw)
            + path_tag(left, fill=fill, stroke=ink, width=sw) + path_tag(right, fill=fill, stroke=ink, width=sw)
            + path_tag(inner_l, stroke=ink, width=sw * 0.6, opacity=0.45)
            + path_tag(inner_r, stroke=ink, width=sw * 0.6, opacity=0.45)
            + rect_tag(cx - 9 * s, cy - 10 * s, 18 * s, 20 * s, 7 * s, fill=fill, stroke=ink, width=sw))


# --- lettering -------------------------------------------------------------------------------------

_FONT_FILES = {
    "quicksand": "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "comfortaa": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
}
_FONTS = {}


def _font(name):
    if name not in _FONTS:
        path = _FONT_FILES[name]
        if not os.path.exists(path):
            raise SystemExit(f"font {path} is missing: install the Debian package fonts-{name}")
        _FONTS[name] = ttf_outline.Font(path)
    return _FONTS[name]


def _text_d(text, x, baseline, size, font, anchor, tracking):
    face = _font(font)
    scale = size / face.units_per_em
    return "".join(glyph_contour(contour, pen, baseline, scale)
                   for glyph, pen in ttf_outline.placed_glyphs(face, text, x, size, anchor, tracking)
                   for contour in face.contours(glyph))


def text_width(text, size, font="quicksand", tracking=0.0):
    return ttf_outline.text_width(_font(font), text, size, tracking)


def label(text, x, cy, size, fill, outline=None, outline_width=0, font="quicksand", anchor="middle",
          tracking=0.0, shadow=None, shadow_dy=0):
    """Lettering centred vertically on cy (by cap height), optionally outlined and shadowed.
    The outline is a separate stroked copy under the fill, so it never eats into the letters."""
    baseline = cy + ttf_outline.cap_height(_font(font), size) / 2
    d = _text_d(text, x, baseline, size, font, anchor, tracking)
    out = ""
    if shadow:
        d_shadow = _text_d(text, x, baseline + shadow_dy, size, font, anchor, tracking)
        out += path_tag(d_shadow, fill=shadow, stroke=shadow if outline else None, width=outline_width)
    if outline:
        out += path_tag(d, fill=outline, stroke=outline, width=outline_width)
    out += path_tag(d, fill=fill)
    return out

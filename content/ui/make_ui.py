#!/usr/bin/env python3
"""Generates the game's UI skin as SVG: content/ui/*.svg and content/ui/slices.json.

The SVG files are committed and are what the content pipeline rasterises ("UI/<name>"); this script
is how they were made, so a change of palette or corner radius is made here and the files are
regenerated:  python3 content/ui/make_all.py  (runs this script, make_icons.py for the category icons
and particle pictures, make_pictures.py for splash, logo, app icon and house ads, and lists the
sprites in SPRITES.md).

Sizes are in pixels of the 640x1136 reference screen. Touch targets are at least 96 px (48 dip).
9-slice insets in slices.json are [left, bottom, right, top] in pixels, as the sprite format wants.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG kit

from artgen.svgkit import (num, document, rect_tag, circle_tag, ellipse_tag, path_tag, group_tag,
                           linear_gradient, rounded_star, plump_heart, arc_point)  # noqa: E402
from uistyle import (INK, CREAM, WHITE, label, family_colours, write_text)  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SLICES = {}


def write_svg(name, svg, slices=None):
    write_text(os.path.join(HERE, name + ".svg"), svg)
    if slices is not None:
        SLICES[name] = list(slices)


# --- panels ----------------------------------------------------------------------------------------

def panels():
    # panel: cream card with a soft pink outline, an inner highlight line and a drop shadow below.
    w = h = 128
    body = (rect_tag(4, 10, w - 8, h - 14, 32, fill=INK, opacity=0.14)                  # shadow
            + rect_tag(4, 4, w - 8, h - 12, 32, fill=CREAM, stroke="#E6A9BE", width=4)
            + rect_tag(12, 12, w - 24, h - 28, 24, stroke=WHITE, width=3, opacity=0.9))
    write_svg("panel", document(w, h, body), [40, 44, 40, 40])

    # card: a lighter lilac card for list entries (saved dolls, shop collections).
    lil = family_colours("lilac")
    body = (rect_tag(3, 8, w - 6, h - 10, 26, fill=INK, opacity=0.12)
            + rect_tag(3, 3, w - 6, h - 9, 26, fill=lil["hi"], stroke=lil["lip"], width=4))
    write_svg("card", document(w, h, body), [32, 38, 32, 32])

    # panel_header: the title band of a dialog, pink with a gloss strip.
    pk = family_colours("pink")
    w, h = 192, 88
    body = (rect_tag(3, 9, w - 6, h - 11, 30, fill=pk["lip"], stroke=pk["ink"], width=4)
            + rect_tag(3, 3, w - 6, h - 13, 30, fill=pk["face"], stroke=pk["ink"], width=4)
            + rect_tag(18, 10, w - 36, 16, 8, fill=WHITE, opacity=0.55))
    write_svg("panel_header", document(w, h, body), [38, 42, 38, 38])

    # text_field: white well with a lilac outline and a faint inner shadow at the top.
    w, h = 160, 80
    body = (rect_tag(3, 3, w - 6, h - 6, 22, fill=WHITE, stroke=lil["lip"], width=4)
            + path_tag(f"M 18 10 H {w - 18}", stroke=lil["light"], width=4))
    write_svg("text_field", document(w, h, body), [26, 26, 26, 26])

    # toast / speech strip for short notices: dark plum pill (white text on it).
    w, h = 160, 72
    body = rect_tag(2, 2, w - 4, h - 4, 34, fill=INK, opacity=0.88)
    write_svg("toast", document(w, h, body), [36, 34, 36, 34])


# --- rectangular buttons ---------------------------------------------------------------------------

BUTTON_W, BUTTON_H = 160, 104
BUTTON_SLICES = [36, 44, 36, 36]


def button_svg(family, state):
    """A pill-cornered button: face on top of a darker lip. state: normal, hover, pressed, disabled."""
    f = family_colours(family)
    w, h = BUTTON_W, BUTTON_H
    face = {"normal": f["face"], "hover": f["light"], "pressed": f["lip"], "disabled": f["face"]}[state]
    drop = 6 if state == "pressed" else 0
    body = (rect_tag(3, 11, w - 6, h - 14, 30, fill=f["lip"], stroke=f["ink"], width=4)
            + rect_tag(3, 3 + drop, w - 6, h - 17, 30, fill=face, stroke=f["ink"], width=4))
    if state != "disabled":
        gloss = 0.35 if state == "pressed" else 0.6
        body += rect_tag(18, 10 + drop, w - 36, 16, 8, fill=WHITE, opacity=gloss)
    return document(w, h, body)


def buttons():
    for state in ("normal", "hover", "pressed"):
        suffix = "" if state == "normal" else "_" + state
        write_svg("button" + suffix, button_svg("lilac", state), BUTTON_SLICES)
        write_svg("button_primary" + suffix, button_svg("pink", state), BUTTON_SLICES)
        write_svg("button_green" + suffix, button_svg("mint", state), BUTTON_SLICES)
    write_svg("button_disabled", button_svg("grey", "disabled"), BUTTON_SLICES)


# --- glyphs and round icon buttons -----------------------------------------------------------------
# A glyph is drawn in a 64x64 box as a list of (mode, element) pairs:
#   "s"  stroked line: ink outline under a white line
#   "f"  filled shape: ink outline under a white fill
#   "i"  ink detail on top (filled with the ink colour), no outline
#   "w"  white detail on top, no outline
#   ("c", colour): coloured detail on top with a thin ink outline
# so every glyph reads as a white sticker with a soft dark edge on any pastel face.

GLYPH_LINE = 7.0
GLYPH_EDGE = 6.0


def _gear():
    teeth, outer, inner = 8, 24, 18
    pts = []
    for i in range(teeth * 4):
        angle = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = outer if (i % 4) in (0, 1) else inner
        pts.append(arc_point(32, 32, r, math.degrees(angle)))
    return "M" + " L".join(f"{num(x, 2)} {num(y, 2)}" for x, y in pts) + " Z"


def _reset_arrow():
    """A clockwise circular arrow: the arc, and the arrowhead at its end pointing along it."""
    cx, cy, r = 30, 34, 17
    start, end = 105, 10 + 360                      # degrees, clockwise on screen (y points down)
    x0, y0 = arc_point(cx, cy, r, start)
    x1, y1 = arc_point(cx, cy, r, end - 14)           # the line stops under the arrowhead
    arc = f"M{num(x0, 2)} {num(y0, 2)} A{r} {r} 0 1 1 {num(x1, 2)} {num(y1, 2)}"
    tip = arc_point(cx, cy, r, end + 6)
    tangent = math.radians(end + 90)                 # direction of travel at the end
    normal = math.radians(end)
    back = 13
    bx, by = tip[0] - back * math.cos(tangent), tip[1] - back * math.sin(tangent)
    wing = 9
    p1 = (bx + wing * math.cos(normal), by + wing * math.sin(normal))
    p2 = (bx - wing * math.cos(normal), by - wing * math.sin(normal))
    head = (f"M{num(tip[0], 2)} {num(tip[1], 2)} L{num(p1[0], 2)} {num(p1[1], 2)} L{num(p2[0], 2)} {num(p2[1], 2)} Z")
    return arc, head


GLYPHS = {
    "close": [("s", "M19 19 L45 45 M45 19 L19 45")],
    "back": [("s", "M22 25 H37 A12 12 0 0 1 37 49 H26"), ("s", "M30 15 L20 25 L30 35")],
    "prev": [("s", "M38 15 L21 32 L38 49")],
    "next": [("s", "M26 15 L43 32 L26 49")],
    "home": [("f", "M32 11 L54 30 L48 30 L48 52 L16 52 L16 30 L10 30 Z"),
             ("i", '<rect x="27" y="37" width="10" height="15" rx="3"/>')],
    "settings": [("f", _gear()), ("i", '<circle cx="32" cy="32" r="7"/>')],
    "camera": [("f", "M22 19 L26 13 L38 13 L42 19 L50 19 Q54 19 54 23 L54 47 Q54 51 50 51 "
                     "L14 51 Q10 51 10 47 L10 23 Q10 19 14 19 Z"),
               ("i", '<circle cx="32" cy="35" r="10"/>'), ("w", '<circle cx="32" cy="35" r="4.5"/>'),
               ("i", '<circle cx="46" cy="26" r="2.5"/>')],
    "save": [("f", "M16 12 L43 12 L52 21 L52 48 Q52 52 48 52 L16 52 Q12 52 12 48 L12 16 Q12 12 16 12 Z"),
             ("i", '<rect x="20" y="12" width="20" height="13" rx="2"/>'),
             ("w", '<rect x="32" y="14.5" width="5" height="8" rx="1.5"/>'),
             ("i", '<rect x="19" y="32" width="26" height="14" rx="3"/>')],
    "share": [("s", "M43 18 L21 32 L43 46"),
              ("f", '<circle cx="44" cy="17" r="8"/>'), ("f", '<circle cx="20" cy="32" r="8"/>'),
              ("f", '<circle cx="44" cy="47" r="8"/>')],
    "gallery": [("f", '<rect x="9" y="14" width="46" height="37" rx="6"/>'),
                ("i", "M15 46 L27 31 L35 40 L41 34 L50 46 Z"), ("i", '<circle cx="42" cy="23" r="4.5"/>')],
    "reset": [("s", _reset_arrow()[0]), ("f", _reset_arrow()[1])],
    "palette": [("f", "M32 10 C47 10 57 20 56 32 C55 41 47 40 43 40 C38 40 37 45 40 49 "
                      "C42 53 38 55 32 55 C19 55 9 45 9 32 C9 19 19 10 32 10 Z"),
                (("c", "#FF8FB1"), '<circle cx="21" cy="28" r="5"/>'),
                (("c", "#FFD66E"), '<circle cx="30" cy="19" r="5"/>'),
                (("c", "#7FD8B5"), '<circle cx="42" cy="21" r="5"/>'),
                (("c", "#A98FE6"), '<circle cx="22" cy="41" r="5"/>')],
    "shop": [("s", "M24 25 L24 20 A8 8 0 0 1 40 20 L40 25"),
             ("f", "M13 24 L51 24 L48 52 Q48 54 46 54 L18 54 Q16 54 16 52 Z"),
             ("i", plump_heart(32, 39, 16))],
    "add": [("s", "M32 15 L32 49 M15 32 L49 32")],
    "delete": [("s", "M13 18 L51 18 M26 18 L26 12 L38 12 L38 18"),
               ("f", "M17 24 L47 24 L44 52 Q44 54 42 54 L22 54 Q20 54 20 52 Z"),
               ("i", '<rect x="26" y="30" width="4" height="17" rx="2"/>'),
               ("i", '<rect x="34" y="30" width="4" height="17" rx="2"/>')],
    "edit": [("f", "M14 50 L17 39 L41 15 L49 23 L25 47 Z"),
             ("i", "M14 50 L17 39 L25 47 Z"), ("i", "M37 19 L45 27 L49 23 L41 15 Z")],
    "place": [("s", "M32 11 L32 37 M22 28 L32 38 L42 28"), ("s", "M14 51 L50 51")],
    "play": [("f", "M23 15 L49 32 L23 49 Z")],
    "rate": [("f", rounded_star(32, 33, 23, 10.5, roundness=0.35))],
    "check": [("s", "M16 33 L27 44 L48 21")],
    "heart": [("f", plump_heart(32, 33, 44))],
    "lock": [("s", "M22 29 L22 22 A10 10 0 0 1 42 22 L42 29"),
             ("f", '<rect x="14" y="28" width="36" height="26" rx="6"/>'),
             ("i", '<circle cx="32" cy="39" r="4"/>'), ("i", '<rect x="30" y="40" width="4" height="8" rx="2"/>')],
    "video": [("f", '<rect x="8" y="18" width="34" height="28" rx="6"/>'), ("f", "M42 27 L56 19 L56 45 L42 37 Z")],
    "sound": [("f", "M12 25 L21 25 L32 15 L32 49 L21 39 L12 39 Z"),
              ("s", "M40 24 Q46 32 40 40 M45 17 Q56 32 45 47")],
    "music": [("s", "M26 44 L26 16 L48 12 L48 40"),
              ("f", '<ellipse cx="21" cy="45" rx="8" ry="6.5"/>'), ("f", '<ellipse cx="43" cy="41" rx="8" ry="6.5"/>')],
    "info": [("s", "M32 29 L32 46"), ("f", '<circle cx="32" cy="18" r="5"/>')],
    "bag": [("s", "M24 25 L24 20 A8 8 0 0 1 40 20 L40 25"),
            ("f", "M13 24 L51 24 L48 52 Q48 54 46 54 L18 54 Q16 54 16 52 Z")],
    # A framed landscape in colour (the stage's backgrounds and effects), unlike the gallery's ink one.
    "scenery": [("f", '<rect x="8" y="12" width="48" height="40" rx="6"/>'),
                (("c", "#9EDC9A"), "M13 47 Q22 30 33 40 Q41 30 51 47 Z"),
                (("c", "#FFD66E"), '<circle cx="43" cy="23" r="5"/>'),
                (("c", "#FFB3C7"), '<circle cx="20" cy="22" r="3"/>')],
    # An eraser wiping a line: clear the stage.
    "clear": [("s", "M12 52 L52 52"),
              ("f", "M14 38 L34 18 Q37 15 40 18 L50 28 Q53 31 50 34 L36 48 L24 48 Z"),
              (("c", "#FF8FB1"), "M14 38 L24 28 L38 42 L32 48 L24 48 Z")],
    # Curved arrows over the top, head down at the end they turn to: undo turns left, redo right.
    "undo": [("s", "M47 46 L47 35 A14 14 0 0 0 19 35 L19 38"), ("s", "M10 30 L19 40 L28 30")],
    "redo": [("s", "M17 46 L17 35 A14 14 0 0 1 45 35 L45 38"), ("s", "M36 30 L45 40 L54 30")],
}


def _element_with_attrs(element, attrs):
    """Accepts a path d string or a full SVG element and applies attrs to it."""
    if element.lstrip().startswith("<"):
        return element.replace("/>", f" {attrs}/>", 1)
    return f'<path d="{element}" {attrs}/>'


def glyph_body(name, ink, scale=1.0, line=GLYPH_LINE, edge=GLYPH_EDGE):
    """The glyph's SVG elements in its 64x64 box (wrap in a transform to place it)."""
    parts = GLYPHS[name]
    round_join = 'stroke-linejoin="round" stroke-linecap="round"'
    under, over = [], []
    for mode, element in parts:
        if mode == "s":
            under.append(_element_with_attrs(element, f'fill="none" stroke="{ink}" stroke-width="{num(line + edge, 2)}" {round_join}'))
            over.append(_element_with_attrs(element, f'fill="none" stroke="{WHITE}" stroke-width="{num(line, 2)}" {round_join}'))
        elif mode == "f":
            under.append(_element_with_attrs(element, f'fill="{ink}" stroke="{ink}" stroke-width="{num(edge, 2)}" {round_join}'))
            over.append(_element_with_attrs(element, f'fill="{WHITE}" stroke="none"'))
        elif mode == "i":
            over.append(_element_with_attrs(element, f'fill="{ink}" stroke="none"'))
        elif mode == "w":
            over.append(_element_with_attrs(element, f'fill="{WHITE}" stroke="none"'))
        else:
            colour = mode[1]
            over.append(_element_with_attrs(element, f'fill="{colour}" stroke="{ink}" stroke-width="2"'))
    return "".join(under) + "".join(over)


ROUND_BUTTONS = {
    "close": "coral", "delete": "coral",
    "back": "lilac", "home": "lilac", "settings": "lilac", "next": "lilac", "prev": "lilac", "info": "lilac",
    "camera": "pink", "save": "pink", "add": "pink", "play": "pink",
    "share": "mint", "gallery": "mint", "palette": "mint", "edit": "mint", "place": "mint",
    "shop": "mint", "reset": "mint", "check": "mint", "scenery": "mint", "clear": "mint",
    "undo": "lilac", "redo": "lilac",
    "rate": "butter",
    "sound": "sky", "music": "sky",
}
ROUND_SIZE = 112


def round_button_svg(family, glyph=None, pressed=False):
    f = family_colours(family)
    s = ROUND_SIZE
    cx = s / 2
    face_cy = 52 + (5 if pressed else 0)
    face = f["lip"] if pressed else f["face"]
    body = (circle_tag(cx, 58, 48, fill=f["lip"], stroke=f["ink"], width=4)
            + circle_tag(cx, face_cy, 48, fill=face, stroke=f["ink"], width=4))
    hx, hy = arc_point(cx, face_cy, 33, -128)
    body += ellipse_tag(hx, hy, 13, 7, fill=WHITE, opacity=0.35 if pressed else 0.6,
                    extra=f'transform="rotate(-40 {num(hx, 2)} {num(hy, 2)})"')
    if glyph:
        g = 0.94    # 64 px glyph box -> 60 px on the 96 px face
        body += group_tag(glyph_body(glyph, f["ink"]),
                      transform=f"translate({num(cx - 32 * g, 2)} {num(face_cy - 32 * g, 2)}) scale({g})")
    return document(s, s, body)


def round_buttons():
    for glyph, family in ROUND_BUTTONS.items():
        write_svg(f"btn_{glyph}", round_button_svg(family, glyph))
        write_svg(f"btn_{glyph}_pressed", round_button_svg(family, glyph, pressed=True))
    # Blank round faces, for composing a button from a face and a separate glyph.
    for family in ("pink", "lilac", "mint"):
        write_svg(f"btn_round_{family}", round_button_svg(family))
        write_svg(f"btn_round_{family}_pressed", round_button_svg(family, pressed=True))
    # The glyphs alone (64x64, plum edge), for labels and other buttons.
    for glyph in GLYPHS:
        write_svg(f"glyph_{glyph}", document(64, 64, glyph_body(glyph, INK)))


# --- tabs, cells, badges ---------------------------------------------------------------------------

def tabs():
    lil, pk = family_colours("lilac"), family_colours("pink")
    w, h = 144, 152
    # normal: a lilac tab, a little lower than the selected one, its bottom edge open on the panel
    d = f"M3 {h} L3 38 Q3 14 27 14 L{w - 27} 14 Q{w - 3} 14 {w - 3} 38 L{w - 3} {h}"
    body = (path_tag(d + " Z", fill=lil["light"]) + path_tag(d, stroke=lil["lip"], width=4)
            + rect_tag(20, 22, w - 40, 12, 6, fill=WHITE, opacity=0.5))
    write_svg("tab_button", document(w, h, body), [32, 12, 32, 44])
    # selected: cream like the panel it opens onto, with a pink outline and a pink ribbon on top
    d = f"M3 {h} L3 30 Q3 4 29 4 L{w - 29} 4 Q{w - 3} 4 {w - 3} 30 L{w - 3} {h}"
    body = (path_tag(d + " Z", fill=CREAM) + path_tag(d, stroke=pk["lip"], width=4)
            + path_tag(f"M22 8 L{w - 22} 8", stroke=pk["face"], width=8))
    write_svg("tab_button_selected", document(w, h, body), [32, 12, 32, 44])


def cells():
    lil, pk = family_colours("lilac"), family_colours("pink")
    s = 160
    # cell background: white tile with a soft lilac edge and a faint floor shade at the bottom
    body = (rect_tag(3, 3, s - 6, s - 6, 28, fill=WHITE, stroke=lil["light"], width=4)
            + rect_tag(14, s - 30, s - 28, 14, 7, fill=lil["hi"]))
    write_svg("cell_bg", document(s, s, body), [32, 32, 32, 32])

    # equipped: pink tile with a strong pink edge, a glow ring and a tick in the top-right corner
    body = (rect_tag(3, 3, s - 6, s - 6, 28, fill=pk["light"], stroke=pk["ink"], width=6)
            + rect_tag(11, 11, s - 22, s - 22, 21, stroke=WHITE, width=4, opacity=0.9)
            + circle_tag(s - 26, 26, 17, fill=pk["ink"])
            + path_tag("M{} {} L{} {} L{} {}".format(s - 34, 26, s - 28, 32, s - 18, 20),
                   stroke=WHITE, width=4.5))
    write_svg("cell_equipped", document(s, s, body), [32, 32, 48, 48])

    # lock cover: a lilac veil over the whole cell (the item still shows through) and a padlock
    # badge in the bottom-right corner; the badge lies inside the corner insets, so it never stretches
    lock = group_tag(glyph_body("lock", lil["ink"], line=6, edge=5), transform=f"translate({s - 62} {s - 62}) scale(0.72)")
    body = (rect_tag(3, 3, s - 6, s - 6, 28, fill=lil["face"], opacity=0.55)
            + circle_tag(s - 39, s - 39, 29, fill=lil["face"], stroke=lil["ink"], width=4) + lock)
    write_svg("lock_cover", document(s, s, body), [32, 72, 72, 32])

    # lock_icon: the padlock badge on its own (shop entries)
    w = 72
    body = (circle_tag(w / 2, w / 2, w / 2 - 3, fill=lil["face"], stroke=lil["ink"], width=4)
            + group_tag(glyph_body("lock", lil["ink"], line=6, edge=5),
                    transform=f"translate({w / 2 - 23} {w / 2 - 24}) scale(0.72)"))
    write_svg("lock_icon", document(w, w, body))

    # cover for an unselected shop entry: a soft white veil
    body = rect_tag(3, 3, s - 6, s - 6, 28, fill=WHITE, opacity=0.45)
    write_svg("cover_unselected", document(s, s, body), [32, 32, 32, 32])


def badges():
    pk, mt = family_colours("pink"), family_colours("mint")
    # ad badge: a pink pill with a white play button and "AD"
    w, h = 104, 60
    body = (rect_tag(3, 7, w - 6, h - 9, 24, fill=pk["ink"], opacity=0.35)
            + rect_tag(3, 3, w - 6, h - 10, 24, fill="#FF86AA", stroke=pk["ink"], width=4)
            + circle_tag(29, 28, 15, fill=WHITE)
            + path_tag("M24 20 L37 28 L24 36 Z", fill="#FF86AA", stroke="#FF86AA", width=3)
            + label("AD", 70, 28, 30, WHITE, outline=pk["ink"], outline_width=5, tracking=0.04))
    write_svg("ad_badge", document(w, h, body))

    # free badge: a mint ribbon reading FREE (the item costs nothing, not even an ad)
    w, h = 112, 56
    ribbon = f"M4 6 L{w - 4} 6 L{w - 14} 28 L{w - 4} 50 L4 50 L14 28 Z"
    body = (path_tag(ribbon, fill="#7FD8B5", stroke=mt["ink"], width=4)
            + label("FREE", w / 2, 28, 25, WHITE, outline=mt["ink"], outline_width=5, tracking=0.03))
    write_svg("badge_free", document(w, h, body))

    # new badge: butter star-burst with NEW, for freshly unlocked items
    bt = family_colours("butter")
    s = 80
    body = (path_tag(rounded_star(40, 40, 37, 29, points=12, roundness=0.5), fill="#FFD66E", stroke=bt["ink"], width=4)
            + label("NEW", 40, 40, 21, WHITE, outline=bt["ink"], outline_width=5))
    write_svg("badge_new", document(s, s, body))


def stars():
    bt, lil = family_colours("butter"), family_colours("lilac")
    s = 96
    star = rounded_star(48, 51, 42, 20, roundness=0.35)
    body = (path_tag(star, fill=lil["hi"], stroke=lil["lip"], width=5))
    write_svg("star_empty", document(s, s, body))
    gloss = rounded_star(40, 40, 14, 6, roundness=0.4)
    body = (path_tag(rounded_star(48, 55, 42, 20, roundness=0.35), fill=bt["lip"], opacity=0.7)
            + path_tag(star, fill="#FFD66E", stroke=bt["ink"], width=5)
            + path_tag(gloss, fill=WHITE, opacity=0.7))
    write_svg("star_full", document(s, s, body))


# --- controls --------------------------------------------------------------------------------------

def controls():
    lil, pk, mt = family_colours("lilac"), family_colours("pink"), family_colours("mint")
    # slider: track and fill are 9-slice pills; the handle is a round knob with a heart
    w, h = 200, 36
    write_svg("slider_track", document(w, h, rect_tag(3, 3, w - 6, h - 6, 15, fill=lil["light"], stroke=lil["lip"], width=4)
                                    + rect_tag(14, 9, w - 28, 5, 2.5, fill=lil["lip"], opacity=0.35)),
          [20, 16, 20, 16])
    write_svg("slider_fill", document(w, h, rect_tag(3, 3, w - 6, h - 6, 15, fill=pk["face"], stroke=pk["ink"], width=4)
                                   + rect_tag(14, 9, w - 28, 6, 3, fill=WHITE, opacity=0.55)),
          [20, 16, 20, 16])
    s = 72
    body = (circle_tag(36, 39, 30, fill=pk["ink"], opacity=0.25)
            + circle_tag(36, 35, 30, fill=WHITE, stroke=pk["ink"], width=4)
            + path_tag(plump_heart(36, 36, 26), fill=pk["face"], stroke=pk["ink"], width=2.5))
    write_svg("slider_handle", document(s, s, body))

    # loading bar: thinner fill for the splash
    w, h = 200, 32
    write_svg("loading_track", document(w, h, rect_tag(3, 3, w - 6, h - 6, 13, fill=WHITE, stroke=pk["lip"], width=4)), [18, 14, 18, 14])
    write_svg("loading_fill", document(w, h, rect_tag(3, 3, w - 6, h - 6, 13, fill=pk["face"], stroke=pk["ink"], width=4)
                                    + rect_tag(12, 8, w - 24, 5, 2.5, fill=WHITE, opacity=0.6)), [18, 14, 18, 14])

    # toggle: a pill switch, 128x72; off = grey-lilac with the knob left, on = mint with a tick
    w, h = 128, 72
    grey = family_colours("grey")
    knob = lambda x, ink: (circle_tag(x, 38, 25, fill=ink, opacity=0.25) + circle_tag(x, 35, 25, fill=WHITE, stroke=ink, width=4))
    body = (rect_tag(3, 5, w - 6, h - 10, 31, fill=grey["face"], stroke=grey["ink"], width=4) + knob(37, grey["ink"]))
    write_svg("toggle_off", document(w, h, body))
    body = (rect_tag(3, 5, w - 6, h - 10, 31, fill="#8FDDBE", stroke=mt["ink"], width=4)
            + path_tag("M26 36 L33 43 L46 28", stroke=WHITE, width=6) + knob(91, mt["ink"]))
    write_svg("toggle_on", document(w, h, body))

    # scroll bar: track and handle, both 9-slice, vertical
    w, h = 24, 120
    write_svg("scrollbar_track", document(w, h, rect_tag(2, 2, w - 4, h - 4, 10, fill=lil["light"], opacity=0.7)), [10, 12, 10, 12])
    write_svg("scrollbar_handle", document(w, h, rect_tag(2, 2, w - 4, h - 4, 10, fill=lil["lip"], stroke=lil["ink"], width=2)),
          [10, 12, 10, 12])

    # dim: plain white square, tinted by the game (backdrop shields, flashes)
    write_svg("dim", document(4, 4, '<rect x="0" y="0" width="4" height="4" fill="#FFFFFF"/>'))

    # spinner: a ring of dots fading round the circle; the game rotates it
    s = 128
    dots = ""
    for i in range(8):
        x, y = arc_point(64, 64, 42, -90 + i * 45)
        colour = pk["ink"] if i % 2 == 0 else lil["ink"]
        dots += circle_tag(x, y, 6 + i * 0.9, fill=colour, opacity=0.2 + i * 0.1)
    write_svg("spinner", document(s, s, dots))

    # colour picker parts: a white swatch (tinted with its colour) and its ring, the hue strip,
    # and white / dark fades laid over a tinted track for saturation and value
    s = 72
    write_svg("swatch", document(s, s, circle_tag(36, 36, 30, fill=WHITE)))
    write_svg("swatch_ring", document(s, s, circle_tag(36, 36, 31, stroke=INK, width=4, opacity=0.55)
                             + circle_tag(36, 36, 27, stroke=WHITE, width=3, opacity=0.9)))
    write_svg("swatch_selected", document(s, s, circle_tag(36, 36, 33, stroke=WHITE, width=5)
                                 + circle_tag(36, 36, 34, stroke=INK, width=3)))
    hue_stops = [(i / 6, c) for i, c in enumerate(
        ["#FF0000", "#FFFF00", "#00FF00", "#00FFFF", "#0000FF", "#FF00FF", "#FF0000"])]
    w, h = 256, 36
    defs = linear_gradient("hue", hue_stops, 0, 0, 1, 0)
    write_svg("hue_track", document(w, h, rect_tag(3, 3, w - 6, h - 6, 15, fill="url(#hue)", stroke=INK, width=3), defs))
    defs = linear_gradient("white_fade", [(0, WHITE, 1), (1, WHITE, 0)], 0, 0, 1, 0)
    write_svg("fade_track_white", document(w, h, rect_tag(3, 3, w - 6, h - 6, 15, fill="url(#white_fade)"), defs))
    defs = linear_gradient("dark_fade", [(0, "#000000", 1), (1, "#000000", 0)], 0, 0, 1, 0)
    write_svg("fade_track_dark", document(w, h, rect_tag(3, 3, w - 6, h - 6, 15, fill="url(#dark_fade)"), defs))
    write_svg("track_outline", document(w, h, rect_tag(3, 3, w - 6, h - 6, 15, stroke=INK, width=3)))


def misc():
    lil = family_colours("lilac")
    # placeholder: a neutral picture frame shown when a picture is missing
    s = 128
    body = (rect_tag(6, 6, s - 12, s - 12, 22, fill="#F1EDF4", stroke="#C9C1D2", width=4)
            + path_tag("M22 98 L50 62 L68 82 L80 70 L106 98 Z", fill="#D9D2E0")
            + circle_tag(88, 42, 11, fill="#D9D2E0"))
    write_svg("placeholder", document(s, s, body))

    # no_item: the empty-slot cell picture ("wear nothing"): a dashed circle with a soft slash
    body = (circle_tag(64, 64, 40, fill=lil["hi"], stroke=lil["lip"], width=7,
                   extra='stroke-dasharray="15 11"')
            + path_tag("M38 90 L90 38", stroke=lil["lip"], width=9))
    write_svg("no_item", document(s, s, body))

    # stage pedestal: a round pink platform for the doll to stand on
    w, h = 512, 168
    pk = family_colours("pink")
    defs = linear_gradient("ped_side", [(0, pk["lip"]), (1, "#E07DA0")], 0, 0, 0, 1)
    body = (ellipse_tag(256, 120, 244, 42, fill=INK, opacity=0.12)
            + path_tag("M12 64 L12 100 A244 52 0 0 0 500 100 L500 64 Z", fill="url(#ped_side)", stroke=pk["ink"], width=4)
            + ellipse_tag(256, 64, 244, 52, fill=pk["light"], stroke=pk["ink"], width=4)
            + ellipse_tag(256, 60, 200, 34, fill=WHITE, opacity=0.45)
            + path_tag("M40 96 A230 48 0 0 0 472 96", stroke=WHITE, width=4, opacity=0.45,
                   extra='stroke-dasharray="2 14"'))
    write_svg("stage_pedestal", document(w, h, body, defs))

    # doll shadow: a soft ellipse under a placed doll
    w, h = 256, 64
    defs = ('<radialGradient id="shadow" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{INK}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{INK}" stop-opacity="0"/></radialGradient>')
    write_svg("doll_shadow", document(w, h, ellipse_tag(128, 32, 126, 30, fill="url(#shadow)"), defs))

    # selection frame around the selected doll on the stage: 9-slice dashed rounded frame
    s = 128
    body = rect_tag(4, 4, s - 8, s - 8, 24, stroke=WHITE, width=6, extra='stroke-dasharray="14 10"')\
        + rect_tag(4, 4, s - 8, s - 8, 24, stroke=family_colours("pink")["ink"], width=2.5, extra='stroke-dasharray="14 10"')
    write_svg("selection_frame", document(s, s, body), [32, 32, 32, 32])


def main():
    panels()
    buttons()
    round_buttons()
    tabs()
    cells()
    badges()
    stars()
    controls()
    misc()
    # Every 9-slice sprite is made by this script, so the file is rewritten whole.
    write_text(os.path.join(HERE, "slices.json"),
               "{\n" + ",\n".join(f'  "{k}": {json.dumps(v)}' for k, v in sorted(SLICES.items())) + "\n}\n")
    print(f"wrote UI art to {HERE} ({len(SLICES)} 9-slice entries)")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Generates the inventory tab icons and the particle pictures as SVG.

  content/art/icons/<category path>.svg   128x128, one per row of content/catalogue/categories.csv,
                                          becomes "CategoriesIcons/<path>"
  content/art/effects/<name>.svg          64x64, drawn white so a particle's start colour tints it,
                                          becomes "Effects/<name>"

The icons are small pastel pictures with a plum outline 5 px thick, so they still read at 64 px.
Run: python3 content/ui/make_icons.py   (checks that every category path has an icon)
"""

import csv
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG kit

from artgen.svgkit import (num, document, rect_tag, circle_tag, ellipse_tag, path_tag, group_tag,
                           linear_gradient, rounded_star, plump_heart, pinched_sparkle, arc_point)  # noqa: E402
from uistyle import (INK, WHITE, SKIN, HAIR, BLUSH, bow_shape, write_text)  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
ICON_DIR = os.path.join(CONTENT, "art", "icons")
EFFECT_DIR = os.path.join(CONTENT, "art", "effects")

O = 5            # outline width of the icons
PINK = "#FFB3C8"
PINK_DEEP = "#FF8FB1"
LILAC = "#D3C2F3"
LILAC_DEEP = "#A98FE6"
MINT = "#AEE6D0"
MINT_DEEP = "#7FD8B5"
BUTTER = "#FFE29A"
BUTTER_DEEP = "#FFD66E"
SKY = "#BFE0FA"
SKY_DEEP = "#93C4EC"
PEACH = "#FFCFB0"
CORAL = "#FFB9AC"
BROWN = "#B88A74"


def outlined(d, fill, width=O):
    """Filled shape with the plum outline."""
    return path_tag(d, fill=fill, stroke=INK, width=width)


def stroke_line(d, colour=INK, width=O, opacity=None):
    return path_tag(d, stroke=colour, width=width, opacity=opacity)


def shine_stroke(d, width=5):
    """A white highlight stroke."""
    return path_tag(d, stroke=WHITE, width=width, opacity=0.75)


def closed_eyes(cx, cy, gap, size=9, width=4.5):
    return (stroke_line(f"M{cx - gap - size} {cy} Q{cx - gap} {cy + size} {cx - gap + size} {cy}", width=width)
            + stroke_line(f"M{cx + gap - size} {cy} Q{cx + gap} {cy + size} {cx + gap + size} {cy}", width=width))


def draw_face(cx, cy, r, eyes=True, blush=True, smile=True):
    body = circle_tag(cx, cy, r, fill=SKIN, stroke=INK, width=O)
    if eyes:
        body += closed_eyes(cx, cy + r * 0.12, r * 0.38, size=r * 0.16)
    if blush:
        body += (ellipse_tag(cx - r * 0.55, cy + r * 0.38, r * 0.16, r * 0.1, fill=BLUSH, opacity=0.8)
                 + ellipse_tag(cx + r * 0.55, cy + r * 0.38, r * 0.16, r * 0.1, fill=BLUSH, opacity=0.8))
    if smile:
        body += stroke_line(f"M{cx - r * 0.14} {cy + r * 0.45} Q{cx} {cy + r * 0.58} {cx + r * 0.14} {cy + r * 0.45}", width=4)
    return body


def icon(name, body, defs=""):
    write_text(os.path.join(ICON_DIR, name + ".svg"), document(128, 128, body, defs))


# --- category icons --------------------------------------------------------------------------------

def icon_skin():
    body = (outlined("M20 120 Q20 84 64 84 Q108 84 108 120 Z", SKIN)
            + rect_tag(54, 66, 20, 24, 6, fill=SKIN, stroke=INK, width=O)
            + path_tag("M22 118 Q24 88 64 88 Q104 88 106 118 Z", fill=SKIN)
            + draw_face(64, 46, 30))
    return body, ""


def icon_hair_front():
    bangs = ("M24 74 C18 34 42 16 64 16 C86 16 110 34 104 74 C98 66 94 58 90 48 "
             "C84 60 72 64 64 54 C56 64 44 62 38 50 C34 60 30 68 24 74 Z")
    body = (draw_face(64, 72, 38, blush=True) + outlined(bangs, HAIR)
            + shine_stroke("M40 32 Q52 24 66 24"))
    return body, ""


def icon_hair_back():
    long_hair = "M22 120 C12 80 14 26 64 20 C114 26 116 80 106 120 Q92 112 86 120 Q64 110 42 120 Q34 112 22 120 Z"
    bangs = "M36 62 C34 38 48 30 64 30 C80 30 94 38 92 62 C86 54 80 50 76 44 C70 52 58 52 52 44 C48 52 42 58 36 62 Z"
    body = (outlined(long_hair, HAIR) + shine_stroke("M28 90 Q24 60 34 40", width=5)
            + draw_face(64, 64, 28, blush=False) + outlined(bangs, HAIR))
    return body, ""


def icon_brows():
    brow_l = "M18 64 Q38 40 58 54"
    brow_r = "M70 54 Q90 40 110 64"
    body = (stroke_line(brow_l, INK, 22) + stroke_line(brow_r, INK, 22)
            + stroke_line(brow_l, BROWN, 12) + stroke_line(brow_r, BROWN, 12)
            + closed_eyes(64, 86, 26, size=12, width=5))
    return body, ""


def icon_eyes():
    eye = "M12 66 Q64 14 116 66 Q64 112 12 66 Z"
    body = (outlined(eye, WHITE)
            + circle_tag(64, 66, 25, fill=LILAC_DEEP, stroke=INK, width=4)
            + circle_tag(64, 66, 12, fill=INK)
            + circle_tag(73, 56, 7, fill=WHITE) + circle_tag(55, 76, 3.5, fill=WHITE)
            + stroke_line("M30 44 L22 32 M48 34 L44 20 M80 34 L84 20 M98 44 L106 32", INK, 5))
    return body, ""


def icon_lips():
    lips = "M12 62 C26 38 46 36 64 50 C82 36 102 38 116 62 C100 98 28 98 12 62 Z"
    body = (outlined(lips, PINK_DEEP)
            + stroke_line("M18 62 Q64 74 110 62", INK, 4)
            + ellipse_tag(74, 80, 16, 6, fill=WHITE, opacity=0.6)
            + ellipse_tag(44, 50, 8, 4, fill=WHITE, opacity=0.5))
    return body, ""


def icon_hat():
    body = (ellipse_tag(64, 90, 58, 20, fill=BUTTER, stroke=INK, width=O)
            + outlined("M32 88 C30 40 98 40 96 88 Q64 100 32 88 Z", BUTTER)
            + outlined("M33 74 Q64 86 95 74 L96 86 Q64 98 32 86 Z", PINK_DEEP)
            + group_tag(bow_shape(88, 80, 34, fill=PINK_DEEP, ink=INK, stroke=3.5))
            + shine_stroke("M44 54 Q52 44 64 42"))
    return body, ""


def icon_top():
    shirt = ("M42 22 L22 32 L8 58 L28 70 L36 58 L36 112 L92 112 L92 58 L100 70 L120 58 L106 32 L86 22 "
             "Q64 40 42 22 Z")
    body = (outlined(shirt, MINT) + path_tag(plump_heart(64, 74, 30), fill=PINK_DEEP, stroke=INK, width=3.5)
            + stroke_line("M42 22 Q64 40 86 22", INK, O))
    return body, ""


def icon_bottom():
    pants = "M32 18 L96 18 L104 114 L74 114 L64 56 L54 114 L24 114 Z"
    body = (outlined(pants, SKY) + outlined("M32 18 L96 18 L97 32 L31 32 Z", SKY_DEEP)
            + stroke_line("M64 32 L64 56", INK, 4) + stroke_line("M40 40 Q46 48 54 44 M88 40 Q82 48 74 44", INK, 3.5)
            + shine_stroke("M36 58 L32 100", width=4))
    return body, ""


def icon_dress():
    dress = "M46 16 L82 16 L80 44 Q78 52 86 58 L110 108 Q64 124 18 108 L42 58 Q50 52 48 44 Z"
    dots = "".join(circle_tag(x, y, 3.5, fill=WHITE, opacity=0.85)
                   for x, y in ((44, 86), (64, 96), (84, 86), (54, 72), (74, 72), (36, 102), (92, 102)))
    body = (outlined(dress, PINK) + dots + stroke_line("M44 58 Q64 64 84 58", INK, 4)
            + group_tag(bow_shape(64, 58, 34, fill=LILAC_DEEP, ink=INK, stroke=3.5)))
    return body, ""


def icon_coat():
    coat = ("M40 14 L88 14 L106 28 L118 88 L100 92 L96 62 L96 116 L32 116 L32 62 L28 92 L10 88 L22 28 Z")
    body = (outlined(coat, PEACH)
            + outlined("M40 14 L64 50 L52 58 L36 24 Z", "#FFB58C", width=4)
            + outlined("M88 14 L64 50 L76 58 L92 24 Z", "#FFB58C", width=4)
            + stroke_line("M64 50 L64 116", INK, 4)
            + circle_tag(74, 70, 4.5, fill=INK) + circle_tag(74, 90, 4.5, fill=INK)
            + stroke_line("M40 86 L52 86 M76 104 L88 104", INK, 3.5, opacity=0.6))
    return body, ""


def icon_socks():
    def sock(dx, fill, stripe):
        leg = f"M{34 + dx} 12 L{60 + dx} 12 L{60 + dx} 70 Q{60 + dx} 76 {66 + dx} 80 L{80 + dx} 90 "\
              f"Q{94 + dx} 98 {86 + dx} 110 Q{78 + dx} 120 {62 + dx} 112 L{40 + dx} 98 Q{32 + dx} 92 {34 + dx} 84 Z"
        stripes = "".join(rect_tag(36 + dx, y, 22, 7, 1, fill=stripe) for y in (26, 44, 62))
        return outlined(leg, fill) + stripes + stroke_line(f"M{34 + dx} 20 L{60 + dx} 20", INK, 4)
    body = sock(26, LILAC, WHITE) + sock(0, PINK, WHITE)
    return body, ""


def icon_shoes():
    # a Mary-Jane seen from the side and a little above: the opening, a strap with a button, a white sole
    shoe = "M12 92 Q10 66 30 62 L56 62 Q80 62 98 76 L110 82 Q122 88 118 100 L114 104 L16 104 Q12 100 12 92 Z"
    body = (outlined(shoe, PINK_DEEP)
            + path_tag("M16 104 L114 104 L114 110 Q112 114 108 114 L20 114 Q16 114 16 110 Z", fill=WHITE, stroke=INK, width=4)
            + path_tag("M22 70 Q24 60 36 60 L58 60 Q66 62 64 70 Q60 78 40 78 Q24 78 22 70 Z", fill="#B85C7E", stroke=INK, width=4)
            + stroke_line("M58 66 Q70 74 70 90", INK, 11) + stroke_line("M58 66 Q70 74 70 90", PINK, 5)
            + circle_tag(70, 90, 5.5, fill=BUTTER, stroke=INK, width=3)
            + shine_stroke("M84 80 Q96 84 104 92", width=4))
    return body, ""


def icon_scarf():
    # a scarf wound round the neck, knotted at one side, two fringed ends hanging down
    wrap = "M18 34 Q64 86 110 34"
    tails = ("M70 62 L98 60 L96 104 L72 104 Z", "M60 64 L80 66 L70 110 L48 104 Z")
    body = ""
    for tail in reversed(tails):
        body += outlined(tail, MINT)
    body += (rect_tag(50, 90, 24, 7, 0, fill=CORAL, extra='transform="rotate(14 62 93)"')
             + rect_tag(73, 84, 24, 7, 0, fill=CORAL)
             + stroke_line("M60 64 L80 66 L70 110 L48 104 Z", INK, O) + stroke_line("M70 62 L98 60 L96 104 L72 104 Z", INK, O)
             + stroke_line("M50 106 L47 116 M58 108 L56 118 M66 110 L65 120", INK, 3.5)
             + stroke_line("M76 104 L76 114 M84 104 L84 114 M92 104 L92 114", INK, 3.5)
             + stroke_line(wrap, INK, 32) + stroke_line(wrap, MINT, 22)
             + f'<path d="{wrap}" fill="none" stroke="{CORAL}" stroke-width="22" stroke-dasharray="8 14"/>'
             + circle_tag(70, 62, 11, fill=MINT, stroke=INK, width=O))
    return body, ""


def icon_face():
    # face decorations: round glasses
    lens = lambda cx: (circle_tag(cx, 66, 25, fill="#E6F3FD", stroke=INK, width=13)
                       + circle_tag(cx, 66, 25, stroke=LILAC_DEEP, width=6)
                       + stroke_line(f"M{cx - 12} 56 Q{cx - 8} 50 {cx - 2} 49", WHITE, 4.5))
    body = (stroke_line("M14 58 L4 50 M114 58 L124 50", INK, 6)
            + stroke_line("M53 62 Q64 54 75 62", INK, 11) + stroke_line("M53 62 Q64 54 75 62", LILAC_DEEP, 5)
            + lens(38) + lens(90))
    return body, ""


def icon_purse():
    body = (stroke_line("M38 60 Q38 20 64 20 Q90 20 90 60", INK, 12) + stroke_line("M38 60 Q38 20 64 20 Q90 20 90 60", BUTTER_DEEP, 6)
            + outlined("M18 56 L110 56 L102 108 Q100 114 94 114 L34 114 Q28 114 26 108 Z", BUTTER)
            + outlined("M18 56 L110 56 L102 78 Q64 92 26 78 Z", PINK_DEEP)
            + circle_tag(64, 84, 7, fill=WHITE, stroke=INK, width=4))
    return body, ""


def icon_wings():
    def half(m):
        def at_x(x):
            return 128 - x if m else x
        up = f"M{at_x(62)} 62 C{at_x(42)} 10 {at_x(4)} 16 {at_x(10)} 50 C{at_x(14)} 74 {at_x(40)} 74 {at_x(62)} 66 Z"
        low = f"M{at_x(62)} 68 C{at_x(40)} 72 {at_x(18)} 92 {at_x(28)} 110 C{at_x(40)} 122 {at_x(58)} 98 {at_x(62)} 74 Z"
        return (outlined(up, LILAC) + outlined(low, PINK)
                + circle_tag(at_x(30), 44, 7, fill=WHITE, opacity=0.8) + circle_tag(at_x(40), 96, 5, fill=WHITE, opacity=0.8))
    body = half(False) + half(True) + rect_tag(59, 50, 10, 40, 5, fill=LILAC_DEEP, stroke=INK, width=4)
    return body, ""


def icon_forehead():
    gem = "M64 20 L80 38 L64 60 L48 38 Z"
    body = (draw_face(64, 78, 44, blush=False)
            + outlined(gem, MINT_DEEP, width=4.5)
            + stroke_line("M48 38 L80 38 M58 38 L64 58 M70 38 L64 58", INK, 2.5, opacity=0.5)
            + path_tag(pinched_sparkle(96, 24, 22), fill=BUTTER_DEEP, stroke=INK, width=3))
    return body, ""


def icon_eyes_deco():
    body = (stroke_line("M14 72 Q48 100 82 72", INK, 7)
            + stroke_line("M22 80 L12 90 M36 88 L30 100 M52 91 L50 104 M68 88 L72 100", INK, 5)
            + path_tag(pinched_sparkle(96, 42, 48), fill=BUTTER_DEEP, stroke=INK, width=4)
            + path_tag(pinched_sparkle(56, 40, 26), fill=PINK_DEEP, stroke=INK, width=3.5)
            + path_tag(rounded_star(108, 90, 12, 5.5, roundness=0.3), fill=LILAC_DEEP, stroke=INK, width=3))
    return body, ""


def icon_cheeks():
    body = (draw_face(64, 64, 54, blush=False)
            + ellipse_tag(34, 82, 14, 9, fill=BLUSH) + ellipse_tag(94, 82, 14, 9, fill=BLUSH)
            + path_tag(plump_heart(94, 80, 22), fill=PINK_DEEP, stroke=INK, width=3.5))
    return body, ""


def icon_lips_deco():
    lips = "M14 70 C26 50 44 48 58 60 C72 48 90 50 102 70 C88 100 28 100 14 70 Z"
    body = (outlined(lips, PINK_DEEP) + stroke_line("M20 70 Q58 80 96 70", INK, 4)
            + ellipse_tag(68, 86, 12, 5, fill=WHITE, opacity=0.6)
            + path_tag(plump_heart(100, 34, 34), fill=LILAC_DEEP, stroke=INK, width=4)
            + path_tag(pinched_sparkle(70, 24, 22), fill=BUTTER_DEEP, stroke=INK, width=3))
    return body, ""


def icon_nose():
    nose = "M48 58 Q64 50 80 58 Q82 64 70 74 Q64 80 58 74 Q46 64 48 58 Z"
    body = (draw_face(64, 64, 54, eyes=False, blush=True, smile=False)
            + closed_eyes(64, 42, 22, size=8)
            + outlined(nose, PINK_DEEP, width=4.5)
            + stroke_line("M64 78 L64 86 M64 86 Q56 94 48 88 M64 86 Q72 94 80 88", INK, 4)
            + stroke_line("M14 62 L38 66 M14 78 L38 74 M114 62 L90 66 M114 78 L90 74", INK, 4))
    return body, ""


def icon_hair_deco():
    body = group_tag(bow_shape(64, 60, 112, fill=PINK_DEEP, ink=INK, stroke=5))
    body += circle_tag(64, 60, 5, fill=WHITE, opacity=0.8)
    return body, ""


def icon_background():
    defs = linear_gradient("sky", [(0, "#CDE8FB"), (1, "#FDE3EE")])
    frame = rect_tag(10, 18, 108, 92, 16, fill="url(#sky)", stroke=INK, width=O)
    hills = ('<clipPath id="pic"><rect x="12" y="20" width="104" height="88" rx="14"/></clipPath>')
    scene = (path_tag("M10 86 Q40 60 70 84 Q92 66 120 80 L120 112 L10 112 Z", fill=MINT_DEEP)
             + path_tag("M10 96 Q50 80 120 98 L120 112 L10 112 Z", fill=MINT)
             + circle_tag(88, 44, 11, fill=BUTTER_DEEP)
             + path_tag("M28 50 Q28 40 38 42 Q42 34 52 38 Q60 38 58 48 Z", fill=WHITE))
    body = frame + f'<g clip-path="url(#pic)">{scene}</g>' + rect_tag(10, 18, 108, 92, 16, stroke=INK, width=O)
    return body, defs + hills


def icon_effect():
    body = (path_tag(pinched_sparkle(54, 66, 76), fill=BUTTER_DEEP, stroke=INK, width=O)
            + path_tag(pinched_sparkle(98, 30, 34), fill=PINK_DEEP, stroke=INK, width=4)
            + path_tag(pinched_sparkle(100, 96, 26), fill=LILAC_DEEP, stroke=INK, width=3.5)
            + circle_tag(22, 24, 6, fill=MINT_DEEP, stroke=INK, width=3)
            + path_tag(pinched_sparkle(46, 56, 16), fill=WHITE, opacity=0.8))
    return body, ""


ICONS = {
    "skin": icon_skin, "hair_front": icon_hair_front, "hair_back": icon_hair_back, "brows": icon_brows,
    "eyes": icon_eyes, "lips": icon_lips, "hat": icon_hat, "top": icon_top, "bottom": icon_bottom,
    "dress": icon_dress, "coat": icon_coat, "socks": icon_socks, "shoes": icon_shoes, "scarf": icon_scarf,
    "face": icon_face, "purse": icon_purse, "wings": icon_wings, "forehead": icon_forehead,
    "eyes_deco": icon_eyes_deco, "cheeks": icon_cheeks, "lips_deco": icon_lips_deco, "nose": icon_nose,
    "hair_deco": icon_hair_deco, "background": icon_background, "effect": icon_effect,
}


# --- particle pictures (white) ---------------------------------------------------------------------

def effect(name, body, defs=""):
    write_text(os.path.join(EFFECT_DIR, name + ".svg"), document(64, 64, body, defs))


def effects():
    arms = ""
    for i in range(6):
        angle = -90 + i * 60
        x, y = arc_point(32, 32, 27, angle)
        bx, by = arc_point(32, 32, 15, angle)
        l1 = arc_point(bx, by, 9, angle - 45)
        r1 = arc_point(bx, by, 9, angle + 45)
        arms += (f"M32 32 L{num(x, 2)} {num(y, 2)} M{num(l1[0], 2)} {num(l1[1], 2)} L{num(bx, 2)} {num(by, 2)} "
                 f"L{num(r1[0], 2)} {num(r1[1], 2)} ")
    effect("snowflake", path_tag(arms, stroke=WHITE, width=4.5) + circle_tag(32, 32, 5, fill=WHITE))
    effect("heart", path_tag(plump_heart(32, 33, 58), fill=WHITE))
    effect("sparkle", path_tag(pinched_sparkle(32, 32, 60, pinch=0.16), fill=WHITE) + circle_tag(32, 32, 6, fill=WHITE))
    effect("bubble", circle_tag(32, 32, 27, fill=WHITE, opacity=0.16)
           + circle_tag(32, 32, 27, stroke=WHITE, width=3.5, opacity=0.95)
           + path_tag("M16 26 A17 17 0 0 1 28 15", stroke=WHITE, width=5)
           + circle_tag(42, 44, 2.5, fill=WHITE, opacity=0.8))
    effect("petal", path_tag("M32 60 C22 52 13 38 15 22 Q17 9 27 6 Q30 6 32 11 Q34 6 37 6 Q47 9 49 22 C51 38 42 52 32 60 Z", fill=WHITE, extra='transform="rotate(-18 32 33)"'))
    effect("star", path_tag(rounded_star(32, 34, 30, 13, roundness=0.3), fill=WHITE))
    effect("glow", circle_tag(32, 32, 31, fill="url(#glow)"),
           '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
           '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
           '<stop offset="0.35" stop-color="#FFFFFF" stop-opacity="0.6"/>'
           '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    effect("note", path_tag("M26 50 L26 14 L50 9 L50 42", stroke=WHITE, width=5)
           + ellipse_tag(19, 50, 9, 7, fill=WHITE) + ellipse_tag(43, 43, 9, 7, fill=WHITE)
           + path_tag("M26 22 L50 17", stroke=WHITE, width=5))


def category_paths():
    """The category paths of the catalogue, or None when the CSV is not there yet."""
    path = os.path.join(CONTENT, "catalogue", "categories.csv")
    if not os.path.exists(path):
        return None
    with open(path, newline="", encoding="utf-8") as handle:
        rows = [line for line in handle if not line.startswith("#")]
    return [row["path"] for row in csv.DictReader(rows)]


def main():
    for name, make in ICONS.items():
        icon(name, *make())
    effects()
    paths = category_paths()
    if paths is not None:
        missing = [p for p in paths if p not in ICONS]
        extra = [p for p in ICONS if p not in paths]
        if extra:
            print("note: icons without a category row:", ", ".join(extra))
        if missing:
            print("error: categories without an icon:", ", ".join(missing), file=sys.stderr)
            return 1
    print(f"wrote {len(ICONS)} icons to {ICON_DIR} and particle pictures to {EFFECT_DIR}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

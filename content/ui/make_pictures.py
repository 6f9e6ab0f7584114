#!/usr/bin/env python3
"""Generates the larger UI pictures as SVG in content/ui/:

  logo             600x300  "Poppet" lettering with a bow (for the splash and the ads)
  splash           640x1136 splash screen: pastel backdrop, logo, a doll on a pedestal; the loading bar
                            goes over the empty band at y 960-1010
  app_icon         256x256  the application's icon
  housead_banner   640x100  the desktop's own banner ad (320x50 proportions)
  housead_full_1   640x1136 full-screen house ad: two dolls, "New outfits every week!"
  housead_full_2   640x1136 full-screen house ad: a doll and a ring of clothes, "Mix & match your style!"

The house ads advertise this game only. The top-right 140x140 corner of the full-screen pictures is
left plain, because the ad layer draws its close button there.
Run: python3 content/ui/make_pictures.py
"""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))  # the SVG kit

from artgen.svgkit import (num, document, rect_tag, circle_tag, ellipse_tag, path_tag, group_tag,
                           linear_gradient, radial_gradient, plump_heart, pinched_sparkle)  # noqa: E402
from uistyle import (INK, WHITE, SKIN, SKIN_INK, HAIR, HAIR_INK, HAIR_HI, BLUSH, BOW, BOW_INK, bow_shape,
                     label, text_width, family_colours, write_text)  # noqa: E402
import make_icons

HERE = os.path.dirname(os.path.abspath(__file__))
PINK = family_colours("pink")
LILAC = family_colours("lilac")
MINT = family_colours("mint")
BUTTER = family_colours("butter")


def write_svg(name, svg):
    write_text(os.path.join(HERE, name + ".svg"), svg)


# --- the doll ---------------------------------------------------------------------------------------
# Drawn in a 200x400 box (feet on y=400, centre x=100) and placed with a transform.

def doll_head(dress_bow=BOW, hair=HAIR, hair_ink=HAIR_INK):
    o = 5
    buns = (circle_tag(40, 62, 28, fill=hair, stroke=hair_ink, width=o)
            + circle_tag(160, 62, 28, fill=hair, stroke=hair_ink, width=o))
    head = circle_tag(100, 112, 70, fill=SKIN, stroke=SKIN_INK, width=o)
    bangs = ("M30 116 C24 50 60 34 100 34 C140 34 176 50 170 116 C160 100 152 88 148 72 "
             "C138 92 118 96 100 80 C82 96 62 92 52 72 C48 88 40 102 30 116 Z")
    face = (path_tag("M62 128 Q72 140 84 128", stroke=INK, width=5) + path_tag("M116 128 Q128 140 138 128", stroke=INK, width=5)
            + ellipse_tag(60, 148, 13, 8, fill=BLUSH, opacity=0.85) + ellipse_tag(140, 148, 13, 8, fill=BLUSH, opacity=0.85)
            + path_tag("M92 152 Q100 160 108 152", stroke=INK, width=4.5))
    shine = path_tag("M56 56 Q74 44 96 44", stroke=HAIR_HI, width=6, opacity=0.9)
    return buns + head + face + path_tag(bangs, fill=hair, stroke=hair_ink, width=o) + shine\
        + bow_shape(100, 36, 84, fill=dress_bow, ink=BOW_INK)


def draw_doll(dress=PINK["face"], dress_ink=PINK["ink"], bow=BOW, hair=HAIR, hair_ink=HAIR_INK, trim=WHITE):
    o = 5
    hair_back = path_tag("M42 150 C22 110 30 40 100 36 C170 40 178 110 158 150 C168 196 156 226 138 236 "
                     "L62 236 C44 226 32 196 42 150 Z", fill=hair, stroke=hair_ink, width=o)
    legs = (rect_tag(78, 300, 18, 84, 8, fill=SKIN, stroke=SKIN_INK, width=o)
            + rect_tag(104, 300, 18, 84, 8, fill=SKIN, stroke=SKIN_INK, width=o))
    shoes = (ellipse_tag(84, 388, 19, 11, fill=dress_ink, stroke=INK, width=4)
             + ellipse_tag(116, 388, 19, 11, fill=dress_ink, stroke=INK, width=4))
    arms = (path_tag("M68 204 Q44 236 42 272", stroke=SKIN_INK, width=22) + path_tag("M68 204 Q44 236 42 272", stroke=SKIN, width=12)
            + path_tag("M132 204 Q156 236 158 272", stroke=SKIN_INK, width=22) + path_tag("M132 204 Q156 236 158 272", stroke=SKIN, width=12))
    neck = rect_tag(90, 170, 20, 30, 6, fill=SKIN, stroke=SKIN_INK, width=o)
    dress_d = "M70 194 L130 194 L138 232 L176 318 Q100 342 24 318 L62 232 Z"
    dress_body = (path_tag(dress_d, fill=dress, stroke=dress_ink, width=o)
                  + path_tag("M34 310 Q100 332 166 310", stroke=trim, width=6, opacity=0.9,
                         extra='stroke-dasharray="2 12"')
                  + path_tag("M64 232 Q100 244 136 232", stroke=dress_ink, width=4)
                  + bow_shape(100, 234, 44, fill=bow, ink=BOW_INK, stroke=3.5))
    hands = circle_tag(42, 274, 10, fill=SKIN, stroke=SKIN_INK, width=4) + circle_tag(158, 274, 10, fill=SKIN, stroke=SKIN_INK, width=4)
    return hair_back + legs + shoes + neck + dress_body + arms + hands + doll_head(bow, hair, hair_ink)


def place_doll(doll, cx, feet_y, height):
    s = height / 400.0
    return group_tag(doll, transform=f"translate({num(cx - 100 * s, 2)} {num(feet_y - 400 * s, 2)}) scale({num(s, 2)})")


def pedestal(cx, cy, rx, ry):
    return (ellipse_tag(cx, cy + ry * 0.9, rx, ry * 0.8, fill=INK, opacity=0.10)
            + path_tag(f"M{num(cx - rx, 2)} {num(cy, 2)} L{num(cx - rx, 2)} {num(cy + ry * 0.55, 2)} "
                   f"A{num(rx, 2)} {num(ry, 2)} 0 0 0 {num(cx + rx, 2)} {num(cy + ry * 0.55, 2)} L{num(cx + rx, 2)} {num(cy, 2)} Z",
                   fill=PINK["lip"], stroke=PINK["ink"], width=4)
            + ellipse_tag(cx, cy, rx, ry, fill=PINK["light"], stroke=PINK["ink"], width=4)
            + ellipse_tag(cx, cy - ry * 0.08, rx * 0.8, ry * 0.62, fill=WHITE, opacity=0.45))


# --- lettering --------------------------------------------------------------------------------------

def wordmark(cx, cy, size, with_bow=True):
    """'Poppet' as a sticker: plum outer edge, white rim, pink letters with a gloss, and a bow on the P."""
    parts = group_tag(label("Poppet", cx, cy + size * 0.07, size, INK, outline=INK, outline_width=size * 0.2,
                        font="comfortaa", tracking=0.02), opacity=0.18)                 # drop shadow
    parts += label("Poppet", cx, cy, size, PINK["face"], outline=INK, outline_width=size * 0.2,
                   font="comfortaa", tracking=0.02)
    parts += label("Poppet", cx, cy, size, "#FF8FB1", outline=WHITE, outline_width=size * 0.1,
                   font="comfortaa", tracking=0.02)
    if with_bow:
        width = text_width("Poppet", size, "comfortaa", 0.02)
        parts += bow_shape(cx - width / 2 + size * 0.5, cy - size * 0.42, size * 0.55, fill=LILAC["lip"],
                          ink=LILAC["ink"])
    return parts


def scatter(seed, count, width, height, avoid=()):
    """Deterministic confetti of little sparkles, hearts and dots (white and pastel)."""
    rnd = random.Random(seed)
    colours = [WHITE, WHITE, "#FFD66E", "#FF8FB1", "#A98FE6", "#7FD8B5"]
    out = ""
    placed = 0
    while placed < count:
        x, y = rnd.uniform(20, width - 20), rnd.uniform(20, height - 20)
        if any(ax <= x <= bx and ay <= y <= by for ax, ay, bx, by in avoid):
            continue
        size = rnd.uniform(14, 34)
        colour = rnd.choice(colours)
        kind = rnd.random()
        if kind < 0.45:
            out += path_tag(pinched_sparkle(x, y, size), fill=colour, opacity=0.9)
        elif kind < 0.75:
            out += path_tag(plump_heart(x, y, size * 0.8), fill=colour, opacity=0.75)
        else:
            out += circle_tag(x, y, size * 0.18, fill=colour, opacity=0.8)
        placed += 1
    return out


def bokeh(seed, count, width, height):
    rnd = random.Random(seed)
    return "".join(circle_tag(rnd.uniform(0, width), rnd.uniform(0, height), rnd.uniform(30, 110),
                          fill=WHITE, opacity=round(rnd.uniform(0.12, 0.3), 2)) for _ in range(count))


def pill_button(cx, cy, w, h, text, family="butter", size=None):
    f = family_colours(family)
    size = size or h * 0.5
    x = cx - w / 2
    return (rect_tag(x, cy - h / 2 + 8, w, h, h / 2, fill=f["lip"], stroke=f["ink"], width=5)
            + rect_tag(x, cy - h / 2, w, h, h / 2, fill=f["face"], stroke=f["ink"], width=5)
            + rect_tag(x + h * 0.35, cy - h / 2 + 8, w - h * 0.7, h * 0.22, h * 0.11, fill=WHITE, opacity=0.6)
            + label(text, cx, cy + 1, size, WHITE, outline=f["ink"], outline_width=size * 0.22, tracking=0.04))


# --- pictures ---------------------------------------------------------------------------------------

def logo():
    w, h = 600, 300
    body = wordmark(w / 2, 154, 140)
    write_svg("logo", document(w, h, body))


def splash():
    w, h = 640, 1136
    defs = (linear_gradient("bg", [(0, "#FFE0EB"), (0.55, "#F6E2F6"), (1, "#E6DBFB")])
            + radial_gradient("spot", [(0, WHITE, 0.9), (0.6, WHITE, 0.45), (1, WHITE, 0)]))
    body = (rect_tag(0, 0, w, h, 0, fill="url(#bg)")
            + bokeh(11, 14, w, h)
            + circle_tag(320, 640, 280, fill="url(#spot)")
            + scatter(5, 34, w, h, avoid=[(40, 120, 600, 360), (150, 400, 490, 900), (60, 930, 580, 1030)])
            + wordmark(320, 236, 140)
            + label("Dress-up fun for everyone", 320, 352, 34, INK, outline=WHITE, outline_width=10)
            + pedestal(320, 866, 190, 44)
            + place_doll(draw_doll(), 320, 876, 450))
    write_svg("splash", document(w, h, body, defs))


def app_icon():
    s = 256
    defs = (linear_gradient("icon_bg", [(0, "#FFC4D6"), (1, "#D9C8F6")], 0, 0, 1, 1)
            + '<clipPath id="icon_clip"><rect x="8" y="8" width="240" height="240" rx="56"/></clipPath>')
    inner = (rect_tag(8, 8, 240, 240, 56, fill="url(#icon_bg)")
             + circle_tag(70, 60, 60, fill=WHITE, opacity=0.22) + circle_tag(210, 210, 70, fill=WHITE, opacity=0.18)
             + group_tag(doll_head(), transform="translate(38 56) scale(0.9)")
             + path_tag(pinched_sparkle(214, 60, 34), fill=WHITE) + path_tag(pinched_sparkle(44, 196, 24), fill="#FFF1B8"))
    body = (rect_tag(8, 12, 240, 240, 56, fill=INK, opacity=0.18)
            + f'<g clip-path="url(#icon_clip)">{inner}</g>'
            + rect_tag(8, 8, 240, 240, 56, stroke=PINK["ink"], width=5))
    write_svg("app_icon", document(s, s, body, defs))


def house_ad_banner():
    w, h = 640, 100
    defs = (linear_gradient("banner_bg", [(0, "#FFD2DF"), (1, "#E2D5FA")], 0, 0, 1, 0)
            + '<clipPath id="head_clip"><circle cx="52" cy="50" r="38"/></clipPath>')
    head = group_tag(doll_head(), transform="translate(14 12) scale(0.38)")
    body = (rect_tag(0, 0, w, h, 0, fill="url(#banner_bg)")
            + rect_tag(2, 2, w - 4, h - 4, 14, stroke=PINK["ink"], width=4)
            + path_tag(pinched_sparkle(470, 22, 18), fill=WHITE) + path_tag(pinched_sparkle(300, 84, 14), fill=WHITE)
            + circle_tag(52, 50, 38, fill=WHITE, stroke=PINK["ink"], width=4)
            + f'<g clip-path="url(#head_clip)">{head}</g>'
            + circle_tag(52, 50, 38, stroke=PINK["ink"], width=4)
            + wordmark(106 + text_width("Poppet", 36, "comfortaa", 0.02) / 2 + 4, 32, 36, with_bow=False)
            + label("New outfits every week!", 106, 72, 24, INK, anchor="start")
            + pill_button(560, 46, 128, 56, "PLAY", "mint", size=26))
    write_svg("housead_banner", document(w, h, body, defs))


def house_ad_full1():
    w, h = 640, 1136
    defs = (linear_gradient("ad1_bg", [(0, "#FFD9E6"), (1, "#FFF3DC")])
            + radial_gradient("ad1_spot", [(0, WHITE, 0.95), (1, WHITE, 0)]))
    body = (rect_tag(0, 0, w, h, 0, fill="url(#ad1_bg)") + bokeh(21, 12, w, h)
            + scatter(23, 30, w, h, avoid=[(500, 0, 640, 140), (40, 140, 600, 420), (70, 450, 570, 900), (60, 930, 580, 1080)])
            + wordmark(320, 230, 140)
            + label("Dress up your dolls!", 320, 350, 44, INK, outline=WHITE, outline_width=12)
            + circle_tag(320, 690, 270, fill="url(#ad1_spot)")
            + pedestal(320, 860, 250, 52)
            + place_doll(draw_doll(dress=MINT["face"], dress_ink=MINT["ink"], bow="#FFD66E", hair="#FFD6A0",
                             hair_ink="#B98440"), 205, 866, 380)
            + place_doll(draw_doll(), 435, 872, 400)
            + path_tag(plump_heart(320, 560, 60), fill="#FF8FB1", stroke=PINK["ink"], width=5)
            + label("New outfits every week!", 320, 962, 40, PINK["ink"], outline=WHITE, outline_width=12)
            + pill_button(320, 1050, 340, 96, "PLAY NOW", "pink", size=40))
    write_svg("housead_full_1", document(w, h, body, defs))


def house_ad_full2():
    w, h = 640, 1136
    defs = (linear_gradient("ad2_bg", [(0, "#DDF5EC"), (1, "#E6DBFB")])
            + radial_gradient("ad2_spot", [(0, WHITE, 0.95), (1, WHITE, 0)]))
    ring = ""
    items = ["hat", "dress", "shoes", "hair_deco", "wings", "purse", "top", "eyes_deco"]
    import math
    for i, name in enumerate(items):
        angle = math.radians(-90 + i * 360 / len(items))
        x, y = 320 + 228 * math.cos(angle), 626 + 236 * math.sin(angle)
        icon_body, icon_defs = make_icons.ICONS[name]()
        if icon_defs:
            # give the icon's gradient and clip ids a prefix so they stay unique in this picture
            icon_defs = icon_defs.replace('id="', f'id="ad2{name}_')
            icon_body = icon_body.replace('url(#', f'url(#ad2{name}_')
        ring += (circle_tag(x, y + 6, 66, fill=INK, opacity=0.1) + circle_tag(x, y, 66, fill=WHITE, stroke=LILAC["lip"], width=5)
                 + group_tag(icon_defs and f"<defs>{icon_defs}</defs>" + icon_body or icon_body,
                         transform=f"translate({num(x - 48, 2)} {num(y - 48, 2)}) scale(0.75)"))
    body = (rect_tag(0, 0, w, h, 0, fill="url(#ad2_bg)") + bokeh(31, 12, w, h)
            + scatter(37, 18, w, h, avoid=[(500, 0, 640, 140), (30, 90, 610, 930), (40, 930, 600, 1100)])
            + wordmark(320, 170, 120)
            + circle_tag(320, 660, 200, fill="url(#ad2_spot)")
            + pedestal(320, 790, 120, 30)
            + place_doll(draw_doll(dress=LILAC["face"], dress_ink=LILAC["ink"], bow="#7FD8B5"), 320, 796, 330)
            + ring
            + label("Mix & match your style!", 320, 962, 42, INK, outline=WHITE, outline_width=12)
            + label("Hats, dresses, wings and more", 320, 1016, 30, LILAC["ink"], outline=WHITE, outline_width=9)
            + pill_button(320, 1074, 300, 80, "PLAY", "mint", size=38))
    write_svg("housead_full_2", document(w, h, body, defs))


def main():
    logo()
    splash()
    app_icon()
    house_ad_banner()
    house_ad_full1()
    house_ad_full2()
    print(f"wrote splash, logo, app icon and house ads to {HERE}")


if __name__ == "__main__":
    main()

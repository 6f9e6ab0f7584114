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

from svgkit import (INK, WHITE, CREAM, SKIN, SKIN_INK, HAIR, HAIR_INK, HAIR_HI, BLUSH, BOW, BOW_INK,
                    Family, Svg, Rect, Circle, Ellipse, Path, Group, LinearGradient, RadialGradient, Num,
                    StarPath, HeartPath, SparklePath, BowShape, Label, TextWidth)
import make_icons

HERE = os.path.dirname(os.path.abspath(__file__))
PINK = Family("pink")
LILAC = Family("lilac")
MINT = Family("mint")
BUTTER = Family("butter")


def Write(name, svg):
    with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as handle:
        handle.write(svg)


# --- the doll ---------------------------------------------------------------------------------------
# Drawn in a 200x400 box (feet on y=400, centre x=100) and placed with a transform.

def DollHead(dress_bow=BOW, hair=HAIR, hair_ink=HAIR_INK):
    o = 5
    buns = (Circle(40, 62, 28, fill=hair, stroke=hair_ink, width=o)
            + Circle(160, 62, 28, fill=hair, stroke=hair_ink, width=o))
    head = Circle(100, 112, 70, fill=SKIN, stroke=SKIN_INK, width=o)
    bangs = ("M30 116 C24 50 60 34 100 34 C140 34 176 50 170 116 C160 100 152 88 148 72 "
             "C138 92 118 96 100 80 C82 96 62 92 52 72 C48 88 40 102 30 116 Z")
    face = (Path("M62 128 Q72 140 84 128", stroke=INK, width=5) + Path("M116 128 Q128 140 138 128", stroke=INK, width=5)
            + Ellipse(60, 148, 13, 8, fill=BLUSH, opacity=0.85) + Ellipse(140, 148, 13, 8, fill=BLUSH, opacity=0.85)
            + Path("M92 152 Q100 160 108 152", stroke=INK, width=4.5))
    shine = Path("M56 56 Q74 44 96 44", stroke=HAIR_HI, width=6, opacity=0.9)
    return buns + head + face + Path(bangs, fill=hair, stroke=hair_ink, width=o) + shine \
        + BowShape(100, 36, 84, fill=dress_bow, ink=BOW_INK)


def Doll(dress=PINK["face"], dress_ink=PINK["ink"], bow=BOW, hair=HAIR, hair_ink=HAIR_INK, trim=WHITE):
    o = 5
    hair_back = Path("M42 150 C22 110 30 40 100 36 C170 40 178 110 158 150 C168 196 156 226 138 236 "
                     "L62 236 C44 226 32 196 42 150 Z", fill=hair, stroke=hair_ink, width=o)
    legs = (Rect(78, 300, 18, 84, 8, fill=SKIN, stroke=SKIN_INK, width=o)
            + Rect(104, 300, 18, 84, 8, fill=SKIN, stroke=SKIN_INK, width=o))
    shoes = (Ellipse(84, 388, 19, 11, fill=dress_ink, stroke=INK, width=4)
             + Ellipse(116, 388, 19, 11, fill=dress_ink, stroke=INK, width=4))
    arms = (Path("M68 204 Q44 236 42 272", stroke=SKIN_INK, width=22) + Path("M68 204 Q44 236 42 272", stroke=SKIN, width=12)
            + Path("M132 204 Q156 236 158 272", stroke=SKIN_INK, width=22) + Path("M132 204 Q156 236 158 272", stroke=SKIN, width=12))
    neck = Rect(90, 170, 20, 30, 6, fill=SKIN, stroke=SKIN_INK, width=o)
    dress_d = "M70 194 L130 194 L138 232 L176 318 Q100 342 24 318 L62 232 Z"
    dress_body = (Path(dress_d, fill=dress, stroke=dress_ink, width=o)
                  + Path("M34 310 Q100 332 166 310", stroke=trim, width=6, opacity=0.9,
                         extra='stroke-dasharray="2 12"')
                  + Path("M64 232 Q100 244 136 232", stroke=dress_ink, width=4)
                  + BowShape(100, 234, 44, fill=bow, ink=BOW_INK, stroke=3.5))
    hands = Circle(42, 274, 10, fill=SKIN, stroke=SKIN_INK, width=4) + Circle(158, 274, 10, fill=SKIN, stroke=SKIN_INK, width=4)
    return hair_back + legs + shoes + neck + dress_body + arms + hands + DollHead(bow, hair, hair_ink)


def PlaceDoll(doll, cx, feet_y, height):
    s = height / 400.0
    return Group(doll, transform=f"translate({Num(cx - 100 * s)} {Num(feet_y - 400 * s)}) scale({Num(s)})")


def Pedestal(cx, cy, rx, ry):
    return (Ellipse(cx, cy + ry * 0.9, rx, ry * 0.8, fill=INK, opacity=0.10)
            + Path(f"M{Num(cx - rx)} {Num(cy)} L{Num(cx - rx)} {Num(cy + ry * 0.55)} "
                   f"A{Num(rx)} {Num(ry)} 0 0 0 {Num(cx + rx)} {Num(cy + ry * 0.55)} L{Num(cx + rx)} {Num(cy)} Z",
                   fill=PINK["lip"], stroke=PINK["ink"], width=4)
            + Ellipse(cx, cy, rx, ry, fill=PINK["light"], stroke=PINK["ink"], width=4)
            + Ellipse(cx, cy - ry * 0.08, rx * 0.8, ry * 0.62, fill=WHITE, opacity=0.45))


# --- lettering --------------------------------------------------------------------------------------

def Wordmark(cx, cy, size, with_bow=True):
    """'Poppet' as a sticker: plum outer edge, white rim, pink letters with a gloss, and a bow on the P."""
    parts = Group(Label("Poppet", cx, cy + size * 0.07, size, INK, outline=INK, outline_width=size * 0.2,
                        font="comfortaa", tracking=0.02), opacity=0.18)                 # drop shadow
    parts += Label("Poppet", cx, cy, size, PINK["face"], outline=INK, outline_width=size * 0.2,
                   font="comfortaa", tracking=0.02)
    parts += Label("Poppet", cx, cy, size, "#FF8FB1", outline=WHITE, outline_width=size * 0.1,
                   font="comfortaa", tracking=0.02)
    if with_bow:
        width = TextWidth("Poppet", size, "comfortaa", 0.02)
        parts += BowShape(cx - width / 2 + size * 0.5, cy - size * 0.42, size * 0.55, fill=LILAC["lip"],
                          ink=LILAC["ink"])
    return parts


def Scatter(seed, count, width, height, avoid=()):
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
            out += Path(SparklePath(x, y, size), fill=colour, opacity=0.9)
        elif kind < 0.75:
            out += Path(HeartPath(x, y, size * 0.8), fill=colour, opacity=0.75)
        else:
            out += Circle(x, y, size * 0.18, fill=colour, opacity=0.8)
        placed += 1
    return out


def Bokeh(seed, count, width, height):
    rnd = random.Random(seed)
    return "".join(Circle(rnd.uniform(0, width), rnd.uniform(0, height), rnd.uniform(30, 110),
                          fill=WHITE, opacity=round(rnd.uniform(0.12, 0.3), 2)) for _ in range(count))


def PillButton(cx, cy, w, h, text, family="butter", size=None):
    f = Family(family)
    size = size or h * 0.5
    x = cx - w / 2
    return (Rect(x, cy - h / 2 + 8, w, h, h / 2, fill=f["lip"], stroke=f["ink"], width=5)
            + Rect(x, cy - h / 2, w, h, h / 2, fill=f["face"], stroke=f["ink"], width=5)
            + Rect(x + h * 0.35, cy - h / 2 + 8, w - h * 0.7, h * 0.22, h * 0.11, fill=WHITE, opacity=0.6)
            + Label(text, cx, cy + 1, size, WHITE, outline=f["ink"], outline_width=size * 0.22, tracking=0.04))


# --- pictures ---------------------------------------------------------------------------------------

def Logo():
    w, h = 600, 300
    body = Wordmark(w / 2, 154, 140)
    Write("logo", Svg(w, h, body))


def Splash():
    w, h = 640, 1136
    defs = (LinearGradient("bg", [(0, "#FFE0EB"), (0.55, "#F6E2F6"), (1, "#E6DBFB")])
            + RadialGradient("spot", [(0, WHITE, 0.9), (0.6, WHITE, 0.45), (1, WHITE, 0)]))
    body = (Rect(0, 0, w, h, 0, fill="url(#bg)")
            + Bokeh(11, 14, w, h)
            + Circle(320, 640, 280, fill="url(#spot)")
            + Scatter(5, 34, w, h, avoid=[(40, 120, 600, 360), (150, 400, 490, 900), (60, 930, 580, 1030)])
            + Wordmark(320, 236, 140)
            + Label("Dress-up fun for everyone", 320, 352, 34, INK, outline=WHITE, outline_width=10)
            + Pedestal(320, 866, 190, 44)
            + PlaceDoll(Doll(), 320, 876, 450))
    Write("splash", Svg(w, h, body, defs))


def AppIcon():
    s = 256
    defs = (LinearGradient("icon_bg", [(0, "#FFC4D6"), (1, "#D9C8F6")], 0, 0, 1, 1)
            + '<clipPath id="icon_clip"><rect x="8" y="8" width="240" height="240" rx="56"/></clipPath>')
    inner = (Rect(8, 8, 240, 240, 56, fill="url(#icon_bg)")
             + Circle(70, 60, 60, fill=WHITE, opacity=0.22) + Circle(210, 210, 70, fill=WHITE, opacity=0.18)
             + Group(DollHead(), transform="translate(38 56) scale(0.9)")
             + Path(SparklePath(214, 60, 34), fill=WHITE) + Path(SparklePath(44, 196, 24), fill="#FFF1B8"))
    body = (Rect(8, 12, 240, 240, 56, fill=INK, opacity=0.18)
            + f'<g clip-path="url(#icon_clip)">{inner}</g>'
            + Rect(8, 8, 240, 240, 56, stroke=PINK["ink"], width=5))
    Write("app_icon", Svg(s, s, body, defs))


def HouseAdBanner():
    w, h = 640, 100
    defs = (LinearGradient("banner_bg", [(0, "#FFD2DF"), (1, "#E2D5FA")], 0, 0, 1, 0)
            + '<clipPath id="head_clip"><circle cx="52" cy="50" r="38"/></clipPath>')
    head = Group(DollHead(), transform="translate(14 12) scale(0.38)")
    body = (Rect(0, 0, w, h, 0, fill="url(#banner_bg)")
            + Rect(2, 2, w - 4, h - 4, 14, stroke=PINK["ink"], width=4)
            + Path(SparklePath(470, 22, 18), fill=WHITE) + Path(SparklePath(300, 84, 14), fill=WHITE)
            + Circle(52, 50, 38, fill=WHITE, stroke=PINK["ink"], width=4)
            + f'<g clip-path="url(#head_clip)">{head}</g>'
            + Circle(52, 50, 38, stroke=PINK["ink"], width=4)
            + Wordmark(106 + TextWidth("Poppet", 36, "comfortaa", 0.02) / 2 + 4, 32, 36, with_bow=False)
            + Label("New outfits every week!", 106, 72, 24, INK, anchor="start")
            + PillButton(560, 46, 128, 56, "PLAY", "mint", size=26))
    Write("housead_banner", Svg(w, h, body, defs))


def HouseAdFull1():
    w, h = 640, 1136
    defs = (LinearGradient("ad1_bg", [(0, "#FFD9E6"), (1, "#FFF3DC")])
            + RadialGradient("ad1_spot", [(0, WHITE, 0.95), (1, WHITE, 0)]))
    body = (Rect(0, 0, w, h, 0, fill="url(#ad1_bg)") + Bokeh(21, 12, w, h)
            + Scatter(23, 30, w, h, avoid=[(500, 0, 640, 140), (40, 140, 600, 420), (70, 450, 570, 900), (60, 930, 580, 1080)])
            + Wordmark(320, 230, 140)
            + Label("Dress up your dolls!", 320, 350, 44, INK, outline=WHITE, outline_width=12)
            + Circle(320, 690, 270, fill="url(#ad1_spot)")
            + Pedestal(320, 860, 250, 52)
            + PlaceDoll(Doll(dress=MINT["face"], dress_ink=MINT["ink"], bow="#FFD66E", hair="#FFD6A0",
                             hair_ink="#B98440"), 205, 866, 380)
            + PlaceDoll(Doll(), 435, 872, 400)
            + Path(HeartPath(320, 560, 60), fill="#FF8FB1", stroke=PINK["ink"], width=5)
            + Label("New outfits every week!", 320, 962, 40, PINK["ink"], outline=WHITE, outline_width=12)
            + PillButton(320, 1050, 340, 96, "PLAY NOW", "pink", size=40))
    Write("housead_full_1", Svg(w, h, body, defs))


def HouseAdFull2():
    w, h = 640, 1136
    defs = (LinearGradient("ad2_bg", [(0, "#DDF5EC"), (1, "#E6DBFB")])
            + RadialGradient("ad2_spot", [(0, WHITE, 0.95), (1, WHITE, 0)]))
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
        ring += (Circle(x, y + 6, 66, fill=INK, opacity=0.1) + Circle(x, y, 66, fill=WHITE, stroke=LILAC["lip"], width=5)
                 + Group(icon_defs and f"<defs>{icon_defs}</defs>" + icon_body or icon_body,
                         transform=f"translate({Num(x - 48)} {Num(y - 48)}) scale(0.75)"))
    body = (Rect(0, 0, w, h, 0, fill="url(#ad2_bg)") + Bokeh(31, 12, w, h)
            + Scatter(37, 18, w, h, avoid=[(500, 0, 640, 140), (30, 90, 610, 930), (40, 930, 600, 1100)])
            + Wordmark(320, 170, 120)
            + Circle(320, 660, 200, fill="url(#ad2_spot)")
            + Pedestal(320, 790, 120, 30)
            + PlaceDoll(Doll(dress=LILAC["face"], dress_ink=LILAC["ink"], bow="#7FD8B5"), 320, 796, 330)
            + ring
            + Label("Mix & match your style!", 320, 962, 42, INK, outline=WHITE, outline_width=12)
            + Label("Hats, dresses, wings and more", 320, 1016, 30, LILAC["ink"], outline=WHITE, outline_width=9)
            + PillButton(320, 1074, 300, 80, "PLAY", "mint", size=38))
    Write("housead_full_2", Svg(w, h, body, defs))


def main():
    Logo()
    Splash()
    AppIcon()
    HouseAdBanner()
    HouseAdFull1()
    HouseAdFull2()
    print(f"wrote splash, logo, app icon and house ads to {HERE}")


if __name__ == "__main__":
    main()

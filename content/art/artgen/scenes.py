"""Showroom backgrounds (640x1136), effect thumbnails and collection pictures (256x256)."""

import math
import random

from .svgkit import (Svg, paint, smooth, poly, ellipse, circle, rect, heart, star, sparkle, flower, lerp,
                     darker, lighter, mix, num)
from .registry import item, FREE, REWARD, LOLITA, WINTER, BEACH, FAIRY, STARRY, CANDY

BW, BH = 640, 1136
WHITE = "#fffaf8"
EMPTY_EFFECT_ID = 239     # the "no effect" entry of the effect tab


def background(filename, name, coll=FREE, item_id=None):
    def deco(fn):
        fn.artboard = (BW, BH)
        return item("background", filename, name, coll, item_id=item_id)(fn)
    return deco


def effect(filename, name, coll=FREE):
    def deco(fn):
        fn.artboard = (256, 256)
        return item("effect", filename, name, coll)(fn)
    return deco


def sky(s, top, bottom, y1=BH):
    gid = s.uid("g")
    s.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
                  f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
    s.raw(f'<rect width="{BW}" height="{num(y1)}" fill="url(#{gid})"/>')


def fill(s, d, col, op=None, line=None, w=4.0):
    s.path(d, fill=col, opacity=op, stroke=line, width=w if line else None)


def cloud(cx, cy, w):
    h = w * 0.42
    pts = [(cx - w / 2, cy + h * 0.3, "c"), (cx - w * 0.42, cy - h * 0.2), (cx - w * 0.2, cy - h * 0.55),
           (cx + w * 0.05, cy - h * 0.85), (cx + w * 0.3, cy - h * 0.5), (cx + w * 0.48, cy - h * 0.1),
           (cx + w / 2, cy + h * 0.3, "c")]
    return smooth(pts)


def hills(y, amp, n, seed, x0=-20, x1=BW + 20, bottom=BH):
    rnd = random.Random(seed)
    pts = [(x0, bottom, "c"), (x0, y, "c")]
    for i in range(n + 1):
        x = lerp(x0, x1, i / n)
        pts.append((x, y - rnd.uniform(0.3, 1.0) * amp * (1 if i % 2 else 0.4)))
    pts += [(x1, y, "c"), (x1, bottom, "c")]
    return smooth(pts)


def twinkles(s, n, seed, y0, y1, col="#ffffff", rmin=3, rmax=9, op=0.9):
    rnd = random.Random(seed)
    d = ""
    for _ in range(n):
        d += sparkle(rnd.uniform(20, BW - 20), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax))
    s.path(d, fill=col, opacity=op)


def floor(s, y, col, line=None):
    s.raw(f'<rect y="{num(y)}" width="{BW}" height="{num(BH - y)}" fill="{col}"/>')
    if line:
        s.raw(f'<rect y="{num(y)}" width="{BW}" height="8" fill="{line}"/>')


# ---------------------------------------------------------------- backgrounds

@background("bg_bedroom", "Bedroom", item_id=217)   # the default background
def bg_bedroom(s):
    s.raw(f'<rect width="{BW}" height="{BH}" fill="#fbe4ec"/>')
    for x in range(0, BW, 64):
        s.raw(f'<rect x="{x + 20}" width="24" height="800" fill="#f8d6e2"/>')
    s.path("".join(heart(x + 32, y, 6) for x in range(0, BW, 64) for y in range(80, 780, 110)), fill="#ffffff", opacity=0.7)
    # window
    fill(s, rect(356, 150, 220, 260, 110), "#c5e6fb", line="#ffffff", w=14)
    fill(s, cloud(440, 300, 110), "#ffffff")
    fill(s, circle(520, 230, 26), "#fff1a8")
    s.raw('<rect x="459" y="150" width="14" height="260" fill="#ffffff"/><rect x="356" y="300" width="220" height="12" fill="#ffffff"/>')
    # curtains
    for x0, sd in ((330, 1), (602, -1)):
        fill(s, smooth([(x0, 130, "c"), (x0 + 60 * sd, 130, "c"), (x0 + 30 * sd, 300), (x0 + 54 * sd, 440, "c"),
                        (x0 - 6 * sd, 440, "c")]), "#f7b3c8")
    fill(s, rect(320, 120, 292, 20, 10), "#e79ab2")
    # shelf with toys
    fill(s, rect(40, 300, 200, 14, 6), "#e3b79c")
    fill(s, rect(64, 246, 40, 54, 8), "#b7e8cf")
    fill(s, circle(150, 276, 24), "#fde7a1")
    fill(s, heart(206, 280, 18), "#f28fb0")
    # floor and rug
    floor(s, 800, "#f3d7c2", "#e9c4ab")
    for y in range(840, BH, 70):
        s.raw(f'<rect y="{y}" width="{BW}" height="3" fill="#e9c4ab"/>')
    fill(s, ellipse(320, 960, 270, 78), "#cdb6ef")
    fill(s, ellipse(320, 960, 220, 58), "#e2d3f7")
    # bed corner
    fill(s, rect(-20, 640, 200, 200, 30), "#ffffff", line="#e9c4ab", w=6)
    fill(s, rect(-20, 600, 140, 70, 30), "#fbd3e0")
    fill(s, rect(-20, 700, 210, 60, 20), "#a9d5f2")


@background("bg_garden", "Flower Garden")
def bg_garden(s):
    sky(s, "#bfe3fb", "#eaf6ff", 800)
    fill(s, circle(520, 170, 60), "#fff1a8")
    fill(s, circle(520, 170, 84), "#fff1a8", op=0.35)
    for cx, cy, w in ((130, 180, 170), (380, 300, 130), (560, 380, 120)):
        fill(s, cloud(cx, cy, w), "#ffffff")
    fill(s, hills(640, 80, 6, 3, bottom=BH), "#c8ecc0")
    fill(s, hills(740, 60, 8, 5, bottom=BH), "#aee0a6")
    # fence
    for x in range(10, BW, 58):
        fill(s, smooth([(x, 830, "c"), (x, 700, "c"), (x + 20, 680, "c"), (x + 40, 700, "c"), (x + 40, 830, "c")]),
             "#ffffff", line="#e3d5c8", w=3)
    s.raw(f'<rect y="730" width="{BW}" height="14" fill="#ffffff"/>')
    floor(s, 820, "#9fd898")
    rnd = random.Random(11)
    cols = ["#f7a8c0", "#fde08a", "#cdb6ef", "#ffffff", "#f9a66e"]
    for i in range(60):
        x, y = rnd.uniform(10, BW - 10), rnd.uniform(760, 1120)
        if y < 830 and 60 < x < BW - 60:
            continue
        r = 8 + (y - 760) / 40
        fill(s, flower(x, y, r, 5, 0.4, rnd.uniform(0, 70)), cols[i % 5])
        fill(s, circle(x, y, r * 0.3), "#fff4c0" if cols[i % 5] != "#fde08a" else "#f9a66e")


@background("bg_studio", "Photo Studio")
def bg_studio(s):
    s.raw(f'<rect width="{BW}" height="{BH}" fill="#efe6f7"/>')
    fill(s, smooth([(60, 0, "c"), (580, 0, "c"), (580, 900), (560, 980), (320, 1000), (80, 980), (60, 900)]), "#dcd0f2")
    fill(s, smooth([(110, 0, "c"), (530, 0, "c"), (530, 880), (510, 940), (320, 960), (130, 940), (110, 880)]), "#e8defa")
    for x in (80, 560):
        s.path(poly([(x, 1136), (x, 720)], False), stroke="#9a8fb0", width=8)
        fill(s, poly([(x - 46, 640, "c"), (x + 46, 640, "c"), (x + 30, 720, "c"), (x - 30, 720, "c")]), "#fff1d6",
             line="#9a8fb0", w=6)
        fill(s, ellipse(x, 640, 46, 12), "#fffbe8", line="#9a8fb0", w=5)
    fill(s, ellipse(320, 1020, 300, 70), "#d6c8ec")
    twinkles(s, 18, 4, 80, 600, "#ffffff", 4, 10, 0.8)
    for x in range(40, BW, 80):
        fill(s, poly([(x, 0), (x + 40, 0), (x + 20, 50)]), ["#f7a8c0", "#fde08a", "#a9d5f2", "#b7e8cf"][(x // 80) % 4])
    s.path(smooth([(0, 2), (320, 30), (640, 2)], False), stroke="#c9a9c4", width=4)


@background("bg_cherry", "Blossom Park")
def bg_cherry(s):
    sky(s, "#fde4ee", "#fff4f8", 860)
    fill(s, hills(760, 60, 5, 7), "#d7f0cf")
    floor(s, 860, "#c6e8bb")
    fill(s, smooth([(0, 960, "c"), (200, 900), (440, 940), (640, 900, "c"), (640, 1136, "c"), (0, 1136, "c")]), "#f4ead8")
    for tx, ty, sc in ((110, 560, 1.0), (540, 600, 0.8)):
        s.path(smooth([(tx, 880), (tx + 6, 760), (tx - 10, 640), (tx + 20 * sc, ty)], False), stroke="#b9877a", width=34 * sc)
        s.path(smooth([(tx - 4, 700), (tx - 60 * sc, 620)], False), stroke="#b9877a", width=16 * sc)
        for dx, dy, r in ((0, -40, 130), (-90, 20, 90), (90, 10, 100), (-40, 70, 80), (60, 80, 80)):
            fill(s, circle(tx + dx * sc, ty + dy * sc, r * sc), "#f9c6d6")
        for dx, dy, r in ((-30, -70, 60), (50, -20, 50), (-70, 30, 40)):
            fill(s, circle(tx + dx * sc, ty + dy * sc, r * sc), "#fde0ea")
    rnd = random.Random(21)
    d = "".join(heart(rnd.uniform(0, BW), rnd.uniform(80, 1100), rnd.uniform(5, 9), rnd.uniform(-40, 40)) for _ in range(40))
    s.path(d, fill="#f7a8c0", opacity=0.85)
    # bench
    fill(s, rect(380, 900, 220, 22, 8), "#e3b79c")
    fill(s, rect(380, 860, 220, 16, 8), "#e3b79c")
    for x in (396, 570):
        fill(s, rect(x, 920, 14, 50, 4), "#b9877a")


@background("bg_cafe", "Cosy Cafe")
def bg_cafe(s):
    s.raw(f'<rect width="{BW}" height="{BH}" fill="#fdf1e3"/>')
    s.raw(f'<rect y="560" width="{BW}" height="300" fill="#f6dcc6"/>')
    for x in range(0, BW, 40):
        s.raw(f'<rect x="{x}" y="560" width="4" height="300" fill="#ecc8ad"/>')
    s.raw(f'<rect y="552" width="{BW}" height="14" fill="#e3b79c"/>')
    # menu board and lamps
    fill(s, rect(80, 140, 220, 260, 18), "#7d7396", line="#c99a7e", w=14)
    for k, y in enumerate((200, 250, 300, 350)):
        s.path(poly([(110, y), (110 + 120 - k * 12, y)], False), stroke="#ffffff", width=5, opacity=0.8)
        s.path(circle(262, y, 6), fill=["#f7a8c0", "#fde08a", "#b7e8cf", "#a9d5f2"][k])
    for x in (400, 540):
        s.path(poly([(x, 0), (x, 120)], False), stroke="#9a8fb0", width=4)
        fill(s, smooth([(x - 50, 170, "c"), (x - 36, 130), (x, 118), (x + 36, 130), (x + 50, 170, "c")]), "#f7b3c8")
        fill(s, circle(x, 178, 14), "#fff1a8")
    # cake stand on a shelf
    fill(s, rect(360, 410, 240, 14, 6), "#e3b79c")
    fill(s, rect(392, 360, 70, 50, 10), "#fbd3e0")
    fill(s, rect(392, 352, 70, 16, 8), "#ffffff")
    fill(s, circle(427, 344, 8), "#f0607e")
    fill(s, smooth([(500, 410, "c"), (508, 360), (540, 346), (572, 360), (580, 410, "c")]), "#fde7a1")
    floor(s, 860, "#e9c4ab")
    for x in range(-40, BW, 80):
        for y in range(860, BH, 80):
            if ((x + y) // 80) % 2 == 0:
                s.raw(f'<rect x="{x}" y="{y}" width="80" height="80" fill="#f3d7c2"/>')


@background("bg_meadow", "Rainbow Field")
def bg_meadow(s):
    sky(s, "#c9e8fb", "#f3f9ff", 820)
    cols = ["#f7a8b8", "#fcd28e", "#fdf0a0", "#b5e6cd", "#a9d0f2", "#cdb6ef"]
    for i, c in enumerate(cols):
        r = 420 - i * 26
        s.path(smooth([(320 - r, 820), (320 - r * 0.98, 820 - r * 0.6), (320 - r * 0.7, 820 - r * 0.94), (320, 820 - r),
                       (320 + r * 0.7, 820 - r * 0.94), (320 + r * 0.98, 820 - r * 0.6), (320 + r, 820)], False),
               stroke=c, width=27)
    for cx, cy, w in ((-20, 800, 240), (660, 790, 240), (120, 200, 140)):
        fill(s, cloud(cx, cy, w), "#ffffff")
    fill(s, hills(800, 50, 6, 9), "#bfe8b4")
    floor(s, 900, "#aee0a6")
    twinkles(s, 14, 8, 820, 1120, "#ffffff", 4, 8, 0.9)


@background("bg_clouds", "Cloud Kingdom", coll=REWARD)
def bg_clouds(s):
    sky(s, "#d9cdf5", "#fde4ee")
    twinkles(s, 26, 3, 40, 600, "#ffffff", 3, 9)
    # castle
    base = "#ffffff"
    for x, w, h in ((220, 80, 300), (340, 80, 260), (280, 80, 380)):
        fill(s, rect(x, 620 - h, w, h, 6), base, line="#cdb6ef", w=5)
        fill(s, poly([(x - 10, 620 - h), (x + w / 2, 520 - h), (x + w + 10, 620 - h)]), "#f7a8c0", line="#e08aa8", w=4)
        fill(s, rect(x + w / 2 - 12, 660 - h, 24, 34, 12), "#a9d5f2")
    fill(s, rect(300, 560, 40, 60, 20), "#cdb6ef")
    for cx, cy, w in ((80, 660, 320), (540, 650, 320), (320, 720, 420), (120, 900, 360), (520, 920, 380),
                      (320, 1060, 600)):
        fill(s, cloud(cx, cy, w), "#ffffff")
    fill(s, smooth([(0, 980, "c"), (160, 930), (320, 950), (480, 930), (640, 980, "c"), (640, 1136, "c"),
                    (0, 1136, "c")]), "#ffffff")


@background("bg_snow", "Snowy Village", coll=WINTER)
def bg_snow(s):
    sky(s, "#bcd5f2", "#eef5ff", 860)
    rnd = random.Random(5)
    d = "".join(circle(rnd.uniform(0, BW), rnd.uniform(0, 1100), rnd.uniform(2.5, 6)) for _ in range(90))
    fill(s, hills(700, 70, 5, 2, bottom=BH), "#e4eefb")
    for x, w, h, col in ((60, 130, 150, "#f7b3c8"), (250, 110, 120, "#fde7a1"), (440, 150, 170, "#b7e8cf")):
        fill(s, rect(x, 780 - h, w, h, 4), col)
        fill(s, poly([(x - 16, 784 - h), (x + w / 2, 700 - h), (x + w + 16, 784 - h)]), "#ffffff", line="#cfdcef", w=4)
        fill(s, rect(x + w / 2 - 16, 780 - 54, 32, 54, 14), "#c99a7e")
        fill(s, rect(x + 14, 800 - h, 28, 28, 5), "#fff1a8")
    for tx in (200, 600):
        for k in range(3):
            fill(s, poly([(tx - 50 + k * 10, 780 - k * 50), (tx, 700 - k * 50), (tx + 50 - k * 10, 780 - k * 50)]),
                 "#9fd3b9")
            fill(s, poly([(tx - 36 + k * 8, 752 - k * 50), (tx, 712 - k * 50), (tx + 36 - k * 8, 752 - k * 50)]),
                 "#ffffff", op=0.7)
    floor(s, 800, "#f6f9ff")
    fill(s, smooth([(0, 830, "c"), (200, 800), (400, 830), (640, 806, "c"), (640, 1136, "c"), (0, 1136, "c")]), "#ffffff")
    # snowman
    fill(s, circle(560, 930, 50), "#ffffff", line="#cfdcef", w=5)
    fill(s, circle(560, 860, 34), "#ffffff", line="#cfdcef", w=5)
    fill(s, poly([(560, 862), (590, 868), (560, 872)]), "#f9a66e")
    fill(s, circle(550, 852, 4), "#5b4660")
    fill(s, circle(572, 852, 4), "#5b4660")
    s.path(d, fill="#ffffff", opacity=0.9)


@background("bg_beach", "Sunny Beach", coll=BEACH)
def bg_beach(s):
    sky(s, "#a8dcf7", "#e6f6ff", 640)
    fill(s, circle(470, 210, 70), "#fff1a8")
    fill(s, circle(470, 210, 100), "#fff1a8", op=0.3)
    for cx, cy, w in ((140, 180, 150), (380, 340, 110)):
        fill(s, cloud(cx, cy, w), "#ffffff")
    s.raw(f'<rect y="600" width="{BW}" height="300" fill="#8fd6e6"/>')
    for y in (640, 690, 740):
        s.path(smooth([(0, y)] + [(x, y + (6 if (x // 40) % 2 else -6)) for x in range(40, BW + 40, 40)], False),
               stroke="#ffffff", width=4, opacity=0.6)
    fill(s, smooth([(0, 800, "c"), (160, 780), (320, 800), (480, 780), (640, 800, "c"), (640, 1136, "c"),
                    (0, 1136, "c")]), "#fbe7c0")
    s.path(smooth([(0, 804), (160, 784), (320, 804), (480, 784), (640, 804)], False), stroke="#ffffff", width=10)
    # umbrella, ball, shells
    s.path(poly([(120, 1010), (150, 770)], False), stroke="#c99a7e", width=8)
    dome = [(24, 800, "c"), (40, 740), (90, 706), (150, 694), (210, 706), (260, 740), (276, 800, "c")]
    for i in range(6, 0, -1):
        dome += [(24 + i * 42 - 21, 814), (24 + (i - 1) * 42, 800, "c")]
    wedges = "".join(poly([(150, 690), (24 + k * 84, 830), (24 + k * 84 + 42, 830)]) for k in range(3))
    s.piece([smooth(dome[:-1])], paint("#f7a8c0"), fills=[(wedges, "#ffffff")], auto_shade=False)
    fill(s, circle(150, 690, 7), "#f48fb1")
    fill(s, circle(500, 1000, 40), "#ffffff", line="#e3b79c", w=4)
    fill(s, smooth([(462, 990), (500, 964), (538, 990)], False) + "L500 1040Z", "#a9d5f2")
    fill(s, heart(300, 1080, 14), "#f9b5c8")
    fill(s, star(380, 1060, 16, 8), "#f9a66e")


@background("bg_fairy_forest", "Fairy Forest", coll=FAIRY)
def bg_fairy_forest(s):
    sky(s, "#d5f0e3", "#f4fff8", 900)
    for x, w, col in ((40, 70, "#c9e8d8"), (180, 50, "#bfe3d0"), (470, 80, "#c9e8d8"), (590, 60, "#bfe3d0")):
        s.raw(f'<rect x="{x}" y="0" width="{w}" height="900" fill="{col}"/>')
    for cx, cy, r in ((80, 180, 160), (560, 140, 180), (320, 60, 150)):
        fill(s, circle(cx, cy, r), "#a9dcb8", op=0.8)
    floor(s, 880, "#b5e0a8")
    # mushrooms
    for x, y, r in ((110, 900, 50), (540, 930, 40), (200, 960, 26)):
        fill(s, rect(x - r * 0.3, y - r * 0.2, r * 0.6, r * 0.9, r * 0.2), "#fff4e0")
        fill(s, smooth([(x - r, y, "c"), (x - r * 0.8, y - r * 0.6), (x, y - r * 0.9), (x + r * 0.8, y - r * 0.6),
                        (x + r, y, "c")]), "#f7a8c0")
        fill(s, circle(x - r * 0.4, y - r * 0.4, r * 0.14) + circle(x + r * 0.3, y - r * 0.55, r * 0.12), "#ffffff")
    rnd = random.Random(2)
    for _ in range(30):
        x, y = rnd.uniform(0, BW), rnd.uniform(100, 860)
        fill(s, circle(x, y, 12), "#fff8b0", op=0.35)
        fill(s, circle(x, y, 4), "#fffbd8")
    twinkles(s, 12, 13, 860, 1120, "#fffbd8", 4, 8, 0.9)


@background("bg_night", "Starry Night", coll=STARRY)
def bg_night(s):
    sky(s, "#4f4f9a", "#b7a6e6")
    rnd = random.Random(7)
    d = "".join(circle(rnd.uniform(0, BW), rnd.uniform(0, 800), rnd.uniform(1.2, 3.0)) for _ in range(120))
    s.path(d, fill="#ffffff", opacity=0.85)
    d = "".join(star(rnd.uniform(20, BW - 20), rnd.uniform(20, 760), rnd.uniform(7, 14)) for _ in range(16))
    s.path(d, fill="#fff1a8")
    fill(s, circle(480, 200, 70), "#fff6c8")
    fill(s, circle(510, 180, 62), "#6a64b2")
    fill(s, hills(860, 70, 6, 4), "#6d6bb4")
    fill(s, hills(940, 50, 8, 6), "#807ec6")
    floor(s, 1000, "#8e8bd0")
    fill(s, cloud(140, 420, 160), "#ffffff", op=0.25)


@background("bg_candy_shop", "Candy Shop", coll=CANDY)
def bg_candy_shop(s):
    s.raw(f'<rect width="{BW}" height="{BH}" fill="#fde7f0"/>')
    for x in range(0, BW, 80):
        s.raw(f'<rect x="{x}" width="40" height="820" fill="#fbd6e4"/>')
    # awning
    for i, x in enumerate(range(0, BW, 64)):
        fill(s, smooth([(x, 0, "c"), (x + 64, 0, "c"), (x + 64, 110, "c"), (x + 32, 140), (x, 110, "c")]),
             "#f9a9c6" if i % 2 == 0 else "#ffffff")
    # shelves with jars
    for y in (380, 600):
        fill(s, rect(40, y, 560, 16, 6), "#e3b79c")
        for k, x in enumerate(range(70, 600, 90)):
            col = ["#9fdcef", "#fde08a", "#b7e8cf", "#f9a9c6", "#cdb6ef", "#f9a66e"][k % 6]
            fill(s, rect(x, y - 100, 60, 100, 16), "#ffffff", op=0.8, line="#e8cfdc", w=4)
            fill(s, "".join(circle(x + 14 + (j % 3) * 16, y - 20 - (j // 3) * 18, 8) for j in range(9)), col)
            fill(s, rect(x - 4, y - 110, 68, 16, 6), "#f9a9c6")
    # giant lollipops
    for x, col in ((90, "#9fdcef"), (550, "#f9a9c6")):
        s.path(poly([(x, 1060), (x, 820)], False), stroke="#ffffff", width=12)
        fill(s, circle(x, 780, 62), col)
        pts = [(x + (2 + i * 1.9) * math.cos(i / 30 * 5 * math.pi), 780 + (2 + i * 1.9) * math.sin(i / 30 * 5 * math.pi))
               for i in range(31)]
        s.path(smooth(pts, False), stroke="#ffffff", width=8)
    floor(s, 880, "#f6cadb")
    for x in range(0, BW, 64):
        for y in range(880, BH, 64):
            if ((x + y) // 64) % 2 == 0:
                s.raw(f'<rect x="{x}" y="{y}" width="64" height="64" fill="#ffffff" opacity="0.6"/>')


# ---------------------------------------------------------------- effect thumbnails (256x256)

def _tile(s, col):
    s.path(rect(8, 8, 240, 240, 48), fill=col)


@effect("Snow", "Snowfall", coll=WINTER)
def fx_snow(s):
    _tile(s, "#cfe3f7")
    for x, y, r in ((80, 90, 36), (180, 150, 28), (110, 190, 18), (190, 70, 16)):
        for k in range(3):
            a = math.radians(k * 60)
            s.path(poly([(x - r * math.cos(a), y - r * math.sin(a)), (x + r * math.cos(a), y + r * math.sin(a))], False),
                   stroke="#ffffff", width=r / 4.5)
        s.path(circle(x, y, r / 5), fill="#ffffff")


@effect("Hearts", "Hearts", coll=REWARD)
def fx_hearts(s):
    _tile(s, "#fde0ea")
    for x, y, r, c in ((90, 100, 42, "#f58ea8"), (176, 150, 30, "#f9b5c8"), (120, 190, 20, "#f27fa3"), (190, 74, 16, "#f9b5c8")):
        s.path(heart(x, y, r), fill=c, stroke="#ffffff", width=4)


@effect("Sparkles", "Sparkles")
def fx_sparkles(s):
    _tile(s, "#efe6fb")
    for x, y, r, c in ((100, 110, 60, "#fde08a"), (180, 170, 34, "#ffffff"), (180, 70, 22, "#cdb6ef"), (70, 196, 20, "#fde08a")):
        s.path(sparkle(x, y, r, 0.24), fill=c)


@effect("Bubbles", "Bubbles")
def fx_bubbles(s):
    _tile(s, "#d9f2f4")
    for x, y, r in ((96, 110, 48), (180, 164, 30), (176, 70, 20), (86, 196, 18)):
        s.path(circle(x, y, r), fill="#ffffff", opacity=0.45, stroke="#ffffff", width=5)
        s.path(ellipse(x - r * 0.35, y - r * 0.4, r * 0.22, r * 0.14, -35), fill="#ffffff")


@effect("Petals", "Petals", coll=FAIRY)
def fx_petals(s):
    _tile(s, "#fdeaf1")
    for x, y, r, a in ((90, 100, 40, -20), (176, 150, 30, 30), (120, 190, 22, 70), (190, 72, 18, -50)):
        d = smooth([(x, y - r, "c"), (x + r * 0.6, y - r * 0.2), (x + r * 0.4, y + r * 0.6), (x, y + r * 0.8, "c"),
                    (x - r * 0.4, y + r * 0.6), (x - r * 0.6, y - r * 0.2)])
        s.raw(f'<g transform="rotate({a} {x} {y})">')
        s.path(d, fill="#f7a8c0", stroke="#ffffff", width=3)
        s.raw("</g>")


@effect("Stars", "Star Shower", coll=STARRY)
def fx_stars(s):
    _tile(s, "#6a64b2")
    s.path(poly([(40, 220), (130, 130)], False), stroke="#fff1a8", width=10, opacity=0.5)
    for x, y, r in ((140, 118, 44), (196, 186, 22), (70, 70, 18), (200, 64, 12)):
        s.path(star(x, y, r, r * 0.48), fill="#fde08a", stroke="#ffffff", width=3)


# ---------------------------------------------------------------- collection pictures (256x256)

def _card(s, bg, ring):
    s.path(circle(128, 128, 120), fill=bg, stroke=ring, width=8)


def _pic_lolita(s):
    _card(s, "#fde0ea", "#f7a8c0")
    from .wear_upper import _bow
    s.path(smooth([(60, 170, "c"), (196, 170, "c"), (176, 120), (128, 104), (80, 120)]), fill="#ffffff",
           stroke="#f48fb1", width=5)
    s.path(rect(70, 160, 116, 40, 14), fill="#f9c6d6", stroke="#f48fb1", width=5)
    s.path("".join(circle(x, 180, 6) for x in range(88, 180, 22)), fill="#ffffff")
    s.path(circle(128, 98, 12), fill="#f0607e")
    _bow(s, 128, 60, 32, "#f48fb1")


def _pic_winter(s):
    _card(s, "#dbe9fa", "#a9d0f2")
    for k in range(3):
        a = math.radians(k * 60 + 90)
        s.path(poly([(128 - 80 * math.cos(a), 128 - 80 * math.sin(a)), (128 + 80 * math.cos(a), 128 + 80 * math.sin(a))],
                    False), stroke="#ffffff", width=14)
        for sd in (1, -1):
            for t in (0.55, -0.55):
                bx, by = 128 + 80 * t * math.cos(a), 128 + 80 * t * math.sin(a)
                b2 = a + sd * math.radians(45)
                s.path(poly([(bx, by), (bx + 26 * math.cos(b2) * (1 if t > 0 else -1),
                                        by + 26 * math.sin(b2) * (1 if t > 0 else -1))], False), stroke="#ffffff", width=10)
    s.path(circle(128, 128, 16), fill="#f9b2c2", stroke="#ffffff", width=6)


def _pic_beach(s):
    _card(s, "#fff3d6", "#8fd6d9")
    s.path(circle(92, 96, 40), fill="#fde08a")
    cid = s.uid("c")
    s.defs.append(f'<clipPath id="{cid}"><path d="{circle(128, 128, 116)}"/></clipPath>')
    s.raw(f'<g clip-path="url(#{cid})">')
    s.path(smooth([(0, 150), (64, 136), (112, 150), (160, 136), (208, 150), (256, 140)], False) + "L256 256L0 256Z",
           fill="#8fd6e6")
    s.path(smooth([(0, 196), (128, 176), (256, 196)], False) + "L256 256L0 256Z", fill="#fbe7c0")
    s.raw("</g>")
    s.path(circle(128, 128, 120), stroke="#8fd6d9", width=8)
    s.path(star(176, 206, 22, 11), fill="#f9a66e", stroke="#ffffff", width=4)
    s.path(heart(166, 84, 24), fill="#f58ea8", stroke="#ffffff", width=4)


def _pic_fairy(s):
    _card(s, "#e3f6e8", "#a9dba0")
    for sd in (1, -1):
        s.path(ellipse(128 + sd * 46, 100, 40, 54, sd * 30), fill="#f9b5d0", stroke="#ffffff", width=5)
        s.path(ellipse(128 + sd * 40, 164, 28, 34, -sd * 30), fill="#cdb6ef", stroke="#ffffff", width=5)
    s.path(ellipse(128, 132, 10, 44), fill="#9a86d2")
    s.path(flower(128, 208, 20, 5, 0.4), fill="#fde08a", stroke="#ffffff", width=3)
    for x, y in ((56, 56), (204, 60), (208, 196)):
        s.path(sparkle(x, y, 12), fill="#ffffff")


def _pic_starry(s):
    _card(s, "#5f5aa8", "#b7a6e6")
    s.path(circle(110, 120, 62), fill="#fff6c8")
    s.path(circle(140, 100, 56), fill="#5f5aa8")
    s.path(star(172, 168, 34, 16), fill="#fde08a", stroke="#ffffff", width=4)
    for x, y, r in ((70, 200, 8), (196, 72, 10), (60, 64, 6), (206, 120, 6)):
        s.path(sparkle(x, y, r * 1.6), fill="#ffffff")


def _pic_candy(s):
    _card(s, "#fde7f0", "#f9a9c6")
    s.path(poly([(128, 150), (128, 236)], False), stroke="#ffffff", width=12)
    s.path(circle(128, 110, 70), fill="#f9a9c6", stroke="#ffffff", width=6)
    pts = [(128 + (2 + i * 2.1) * math.cos(i / 30 * 5 * math.pi), 110 + (2 + i * 2.1) * math.sin(i / 30 * 5 * math.pi))
           for i in range(31)]
    s.path(smooth(pts, False), stroke="#ffffff", width=10)
    s.path(heart(200, 200, 18), fill="#9fdcef", stroke="#ffffff", width=4)


_PICTURES = {LOLITA: _pic_lolita, WINTER: _pic_winter, BEACH: _pic_beach, FAIRY: _pic_fairy,
             STARRY: _pic_starry, CANDY: _pic_candy}


def collection_pictures():
    out = {}
    for cid, fn in _PICTURES.items():
        s = Svg(256, 256, prefix=f"set_{cid}")
        fn(s)
        out[cid] = s.text()
    return out


# ---------------------------------------------------------------- more backgrounds

from .registry import BLOSSOM, OCEAN, AUTUMN, SPRING  # noqa: E402


@background("bg_sunset", "Sunset Hills")
def bg_sunset(s):
    sky(s, "#f9b8c8", "#fde3b0", 860)
    fill(s, circle(420, 700, 120), "#fff0b8", op=0.9)
    for cx, cy, w in ((120, 260, 220), (500, 380, 180), (300, 520, 260)):
        fill(s, cloud(cx, cy, w), "#fde4ee", op=0.9)
    fill(s, hills(760, 90, 5, 21), "#e7b8d8")
    fill(s, hills(840, 70, 6, 22), "#cfa6d8")
    floor(s, 920, "#b89ad0")
    twinkles(s, 10, 23, 80, 500, "#ffffff", 3, 6, 0.7)


@background("bg_lavender", "Lavender Farm")
def bg_lavender(s):
    sky(s, "#cfe6fb", "#f5f0ff", 760)
    fill(s, circle(520, 200, 70), "#fff4c0")
    fill(s, hills(720, 60, 4, 31), "#c9e6c0")
    floor(s, 760, "#b8dcae")
    rnd = random.Random(32)
    for row in range(7):
        y = 800 + row * 48
        d = ""
        for k in range(-1, 9):
            x = k * 80 + (40 if row % 2 else 0) + rnd.uniform(-8, 8)
            d += ellipse(x, y, 30 + row * 2, 14 + row, rnd.uniform(-10, 10))
        fill(s, d, mix("#cfb9ee", "#9b86d6", row / 6))
    twinkles(s, 12, 33, 780, 1120, "#ffffff", 3, 6, 0.8)


@background("bg_toyshop", "Toy Shop")
def bg_toyshop(s):
    s.raw(f'<rect width="{BW}" height="{BH}" fill="#fdf0e6"/>')
    for x in range(0, BW, 64):
        fill(s, rect(x, 0, 32, 860), "#fbe3ee")
    for y in (220, 420, 620):
        fill(s, rect(40, y, 560, 20, 6), "#e7b48e", line="#c99a7e")
    rnd = random.Random(41)
    for y in (220, 420, 620):
        x = 70
        while x < 560:
            kind = rnd.choice(["ball", "block", "bear", "star"])
            col = rnd.choice(["#f7a8c0", "#a9d5f2", "#fde08a", "#b5e6cd", "#cfb9ee"])
            if kind == "ball":
                fill(s, circle(x + 24, y - 26, 24), col, line=darker(col, 0.3), w=4)
            elif kind == "block":
                fill(s, rect(x, y - 48, 48, 48, 6), col, line=darker(col, 0.3), w=4)
            elif kind == "bear":
                fill(s, circle(x + 10, y - 52, 10) + circle(x + 38, y - 52, 10) + circle(x + 24, y - 30, 24), "#e7b48e",
                     line="#c99a7e", w=4)
            else:
                fill(s, star(x + 24, y - 26, 26, 12), col, line=darker(col, 0.3), w=4)
            x += 72
    floor(s, 860, "#f3d6c0", "#e7b48e")
    for x in range(-40, BW, 120):
        fill(s, rect(x, 900 + (x // 120 % 2) * 60, 100, 50, 8), "#f9e6d6")


@background("bg_rainy", "Rainy Window", coll=REWARD)
def bg_rainy(s):
    s.raw(f'<rect width="{BW}" height="{BH}" fill="#f3ece6"/>')
    fill(s, rect(80, 140, 480, 560, 30), "#b8c8e6", line="#ffffff", w=18)
    for cx, cy, w in ((200, 260, 200), (440, 340, 220)):
        fill(s, cloud(cx, cy, w), "#d8e2f2")
    rnd = random.Random(51)
    d = "".join(rect(rnd.uniform(100, 540), rnd.uniform(160, 660), 3, rnd.uniform(16, 30), 1.5) for _ in range(60))
    fill(s, d, "#ffffff", op=0.7)
    fill(s, rect(320 - 6, 140, 12, 560), "#ffffff")
    fill(s, rect(80, 420 - 6, 480, 12), "#ffffff")
    fill(s, rect(40, 700, 560, 40, 10), "#e7cdb8", line="#d4b49c")
    floor(s, 900, "#e9d8f0", "#d4c0e0")
    for x in (120, 500):
        fill(s, rect(x - 30, 640, 60, 60, 10), "#f7a8c0", line="#e08aa8")
        fill(s, flower(x, 620, 30, 5, 0.4), "#fde08a", line="#f6cf6a")


@background("bg_rooftop", "Star Rooftop", coll=REWARD)
def bg_rooftop(s):
    sky(s, "#3f3f8f", "#a88ad8", 900)
    twinkles(s, 40, 61, 20, 700, "#fff6c8", 3, 10)
    fill(s, circle(480, 180, 60), "#fff6c8")
    fill(s, circle(504, 164, 54), "#4a4a9a")
    rnd = random.Random(62)
    x = -20
    while x < BW:
        w, h = rnd.uniform(70, 130), rnd.uniform(120, 300)
        fill(s, rect(x, 900 - h, w, h + 10, 6), "#5a5aa8")
        for wy in range(int(900 - h + 20), 880, 40):
            for wx in range(int(x + 12), int(x + w - 20), 30):
                if rnd.random() < 0.5:
                    fill(s, rect(wx, wy, 14, 18, 3), "#fde08a", op=0.9)
        x += w + 10
    floor(s, 900, "#8a7ab8", "#6f62a0")


@background("bg_sakura_path", "Sakura Path", coll=BLOSSOM)
def bg_sakura_path(s):
    sky(s, "#fde4ee", "#fff6f9", 820)
    for x, y, r in ((80, 320, 170), (560, 280, 180), (320, 200, 120)):
        fill(s, rect(x - 14, y, 28, 560), "#c99a7e")
        fill(s, circle(x, y, r), "#f9c3d3", op=0.95)
        fill(s, circle(x + r * 0.3, y - r * 0.2, r * 0.6), "#fbd3e0")
    floor(s, 820, "#fbe3ee")
    fill(s, poly([(260, 820), (380, 820), (520, 1136), (120, 1136)]), "#fff2dc")
    rnd = random.Random(71)
    d = "".join(flower(rnd.uniform(0, BW), rnd.uniform(40, 1120), rnd.uniform(6, 12), 5, 0.45) for _ in range(50))
    fill(s, d, "#f7a8c0", op=0.8)


@background("bg_undersea", "Under the Sea", coll=OCEAN)
def bg_undersea(s):
    sky(s, "#8fd6e6", "#3f8fbf")
    for k in range(5):
        x = 60 + k * 130
        fill(s, poly([(x, 0), (x + 50, 0), (x + 150, 900), (x + 100, 900)]), "#ffffff", op=0.12)
    rnd = random.Random(81)
    d = "".join(circle(rnd.uniform(20, BW - 20), rnd.uniform(40, 900), rnd.uniform(4, 14)) for _ in range(30))
    s.path(d, fill="#ffffff", opacity=0.35, stroke="#ffffff", width=2)
    floor(s, 940, "#f3dcae")
    fill(s, hills(940, 30, 7, 82), "#f3dcae")
    for x, h, col in ((70, 260, "#f7a094"), (170, 180, "#cfb9ee"), (520, 300, "#a9d3b0"), (600, 200, "#f7a8c0")):
        pts = [(x, 960)]
        for i in range(1, 6):
            pts.append((x + (14 if i % 2 else -14), 960 - h * i / 5))
        s.path(smooth(pts, False), stroke=col, width=22)
    fill(s, star(330, 1010, 30, 14), "#f9a66e", line="#ffffff", w=4)


@background("bg_autumn", "Autumn Woods", coll=AUTUMN)
def bg_autumn(s):
    sky(s, "#fde3c0", "#fff4e6", 840)
    for x, y, r, col in ((60, 360, 150, "#f7a094"), (540, 300, 170, "#f6cf6a"), (300, 240, 120, "#e88d5a")):
        fill(s, rect(x - 16, y, 32, 600), "#a8683f")
        fill(s, circle(x, y, r), col)
        fill(s, circle(x - r * 0.3, y - r * 0.25, r * 0.55), lighter(col, 0.25))
    floor(s, 840, "#e7c49a", "#d4a878")
    rnd = random.Random(91)
    for _ in range(40):
        x, y = rnd.uniform(0, BW), rnd.uniform(860, 1120)
        col = rnd.choice(["#f7a094", "#f6cf6a", "#e88d5a"])
        fill(s, smooth([(x - 10, y + 6, "c"), (x - 6, y - 6), (x + 8, y - 10, "c"), (x + 8, y + 2)]), col)


# ---------------------------------------------------------------- more effects

@effect("Notes", "Music Notes", coll=REWARD)
def fx_notes(s):
    _tile(s, "#e6f0fb")
    for x, y, r in ((90, 150, 1.0), (170, 100, 0.8), (180, 190, 0.6)):
        s.path(ellipse(x, y, 20 * r, 15 * r, -20), fill="#7f86d6")
        s.path(rect(x + 14 * r, y - 70 * r, 7 * r, 70 * r), fill="#7f86d6")
        s.path(smooth([(x + 17 * r, y - 70 * r), (x + 44 * r, y - 52 * r), (x + 40 * r, y - 30 * r)], False),
               stroke="#7f86d6", width=7 * r)


@effect("Fireflies", "Fireflies", coll=FAIRY)
def fx_fireflies(s):
    _tile(s, "#3f4f6f")
    for x, y, r in ((80, 90, 22), (170, 140, 30), (110, 190, 16), (196, 70, 12), (60, 160, 10)):
        s.path(circle(x, y, r * 1.8), fill="#fff4a0", opacity=0.25)
        s.path(circle(x, y, r * 0.6), fill="#fff8c8")


@effect("Leaves", "Leaf Fall", coll=AUTUMN)
def fx_leaves(s):
    _tile(s, "#fdeedd")
    for x, y, r, c in ((90, 100, 40, "#f7a094"), (176, 150, 30, "#f6cf6a"), (120, 196, 22, "#e88d5a")):
        s.path(smooth([(x - r, y + r * 0.6, "c"), (x - r * 0.6, y - r * 0.5), (x + r * 0.5, y - r, "c"),
                       (x + r * 0.6, y + r * 0.2)]), fill=c, stroke="#ffffff", width=3)


@effect("Confetti", "Confetti")
def fx_confetti(s):
    _tile(s, "#fdf3e6")
    rnd = random.Random(101)
    for _ in range(16):
        x, y = rnd.uniform(40, 216), rnd.uniform(40, 216)
        col = rnd.choice(["#f7a8c0", "#a9d5f2", "#fde08a", "#b5e6cd", "#cfb9ee"])
        s.raw(f'<g transform="rotate({rnd.randint(0, 180)} {num(x)} {num(y)})">')
        s.path(rect(x - 12, y - 5, 24, 10, 3), fill=col)
        s.raw("</g>")


# ---------------------------------------------------------------- more collection pictures

def _pic_blossom(s):
    _card(s, "#fde4ee", "#f7a8c0")
    for x, y, r in ((100, 110, 44), (164, 150, 36), (110, 184, 24)):
        s.path(flower(x, y, r, 5, 0.45), fill="#f9c3d3", stroke="#ffffff", width=5)
        s.path(circle(x, y, r * 0.25), fill="#fde08a")


def _pic_ocean(s):
    _card(s, "#d9f2f4", "#8fd6e6")
    s.path(smooth([(70, 170, "c"), (74, 110), (128, 70), (182, 110), (186, 170, "c"), (128, 196, "c")]),
           fill="#fbd0c0", stroke="#ffffff", width=6)
    for dx in (-36, 0, 36):
        s.path(smooth([(128, 190), (128 + dx, 96)], False), stroke="#ffffff", width=5)
    for x, y in ((60, 70), (196, 64), (200, 200)):
        s.path(circle(x, y, 10), fill="#ffffff", opacity=0.7)


def _pic_autumn(s):
    _card(s, "#fdeedd", "#f6cf6a")
    for x, y, r, c in ((100, 120, 56, "#e88d5a"), (160, 156, 40, "#f6cf6a")):
        s.path(smooth([(x - r, y + r * 0.6, "c"), (x - r * 0.6, y - r * 0.5), (x + r * 0.5, y - r, "c"),
                       (x + r * 0.6, y + r * 0.2)]), fill=c, stroke="#ffffff", width=5)
    s.path(circle(180, 80, 16), fill="#c99a7e", stroke="#ffffff", width=4)


_PICTURES.update({BLOSSOM: _pic_blossom, OCEAN: _pic_ocean, AUTUMN: _pic_autumn})


def _pic_spring(s):
    _card(s, "#eef8e6", "#a9d3b0")
    s.path(smooth([(64, 140, "c"), (192, 140, "c"), (176, 204), (128, 214), (80, 204)]), fill="#e7b48e",
           stroke="#ffffff", width=6)
    s.path(smooth([(76, 140), (128, 64), (180, 140)], False), stroke="#c99a7e", width=8)
    for x, y, c in ((96, 128, "#f9c3d3"), (128, 116, "#fde08a"), (160, 128, "#cfb9ee")):
        s.path(flower(x, y, 20, 5, 0.45), fill=c, stroke="#ffffff", width=4)


_PICTURES[SPRING] = _pic_spring

"""Garments built from the body's own profile: every torso, sleeve, leg and skirt outline is
the body outline grown by a margin, so garments cover the body where they meet it."""

import math

from .svgkit import (Paint, smooth, poly, sym, ellipse, circle, rect, heart, star, flower, sparkle,
                     lerp, mirror_pts, translate, darker, lighter, mix, tube, polyline_at, DETAIL)
from .anatomy import (CX, torso_hw, torso_pts, arm_r, leg_r, ARM, LEG, LEG_T, ARM_T, leg_at, arm_at,
                      leg_y_to_t, leg_pts, arm_pts, foot_path, FOOT, FOOT_RX, FOOT_RY, HAND, mirror,
                      WAIST_Y, HIP_Y, SHOULDER, NECK_HW)

D_TOP = 5.0     # margin of tops and dresses over the skin
D_PANTS = 4.0   # trousers and skirts
D_COAT = 11.0   # coats go over tops
D_SOCK = 1.5


# Arms and hands sit beside the body; anything drawn above the body stays inside this half
# width (minus its outline) so hands are never covered.
_CLEAR = [(560.0, 70.0), (594.0, 79.0), (630.0, 91.0), (664.0, 103.0), (700.0, 105.0), (712.0, 400.0)]


def clearance(y):
    p = _CLEAR
    if y <= p[0][0]:
        return p[0][1]
    for (y0, w0), (y1, w1) in zip(p, p[1:]):
        if y <= y1:
            return lerp(w0, w1, (y - y0) / (y1 - y0))
    return p[-1][1]


def _clamp_hw(y, hw):
    return min(hw, clearance(y) - 6.0)


# ---------------------------------------------------------------- necklines and torsos

NECKLINES = {
    "crew": [(400, 503), (418, 500), (429, 489, "c")],
    "v": [(400, 542, "c"), (431, 489, "c")],
    "scoop": [(400, 524), (424, 516), (437, 491, "c")],
    "boat": [(400, 507), (430, 503), (448, 496, "c")],
    "square": [(400, 528, "c"), (428, 528, "c"), (431, 491, "c")],
    "turtle": [(400, 479), (418, 477, "c"), (424, 489, "c")],
    "sweetheart": [(400, 540, "c"), (418, 528), (440, 530), (458, 540, "c")],
    "straight": [(400, 540, "c"), (460, 538, "c")],
    "halter": [(400, 540, "c"), (418, 520), (424, 490, "c"), (432, 490, "c"), (444, 540)],
}


def torso_piece(neck="crew", hem_y=612.0, d=D_TOP, hem="straight", sleeveless=False, flare=0.0,
                flare_from=600.0, hem_amp=8.0, waist_pull=0.0):
    """Closed outline of a top's body part (no sleeves)."""
    nl = NECKLINES[neck]
    right = list(nl)
    strapless = neck in ("sweetheart", "straight", "halter")
    if not strapless:
        if sleeveless:
            right += [(452, 495, "c"), (456, 512), (CX + torso_hw(536) + d - 4, 534)]
            right += torso_pts(552, hem_y, d)
        else:
            right += [(448 + d * 0.2, 493 - d * 0.5)]
            right += torso_pts(504, hem_y, d)
    else:
        right += torso_pts(552, hem_y, d)
    # waist shaping and flare below flare_from
    out = []
    for p in right:
        x, y = p[0], p[1]
        if x > 445 and y > 540:
            hw = x - CX
            if waist_pull:
                hw -= waist_pull * max(0.0, 1 - abs(y - WAIST_Y) / 40.0)
            if flare and y > flare_from:
                hw += flare * ((y - flare_from) / max(1.0, hem_y - flare_from)) ** 1.3
            x = CX + _clamp_hw(y, hw)
        out.append((x, y) + tuple(p[2:]))
    right = out
    hx = right[-1][0]
    right[-1] = (hx, hem_y, "c")
    if hem == "straight":
        right += [(CX + (hx - CX) * 0.5, hem_y + 2), (400, hem_y + 2)]
    elif hem == "curve":
        right += [(CX + (hx - CX) * 0.55, hem_y + hem_amp * 0.7), (400, hem_y + hem_amp)]
    elif hem == "scallop":
        n = 3
        for i in range(n):
            x0 = hx - (hx - CX) * i / n
            x1 = hx - (hx - CX) * (i + 1) / n
            right += [((x0 + x1) / 2, hem_y + hem_amp), (x1, hem_y, "c")]
        right[-1] = (400, hem_y, "c")
    elif hem == "points":
        right += [(CX + (hx - CX) * 0.5, hem_y + hem_amp, "c"), (400, hem_y, "c")]
    elif hem == "split":
        right += [(418, hem_y + 2, "c"), (404, hem_y - 12, "c"), (400, hem_y - 12, "c")]
    return smooth(sym(right))


def sleeve(side, t1, d=D_TOP, puff=0.0, bell=0.0, t0=0.0, cap1="flat"):
    def rf(t):
        r = arm_r(t) + d
        if puff:
            r += puff * math.sin(math.pi * min(1.0, (t - t0) / max(0.01, t1 - t0))) ** 0.8
        if bell:
            r += bell * ((t - t0) / max(0.01, t1 - t0)) ** 2
        return r
    return smooth(arm_pts(side, t0, t1, rfn=rf, cap0="round", cap1=cap1, n=10))


def sleeves(t1, d=D_TOP, puff=0.0, bell=0.0, t0=0.0):
    return [sleeve(1, t1, d, puff, bell, t0), sleeve(-1, t1, d, puff, bell, t0)]


def cuff_lines(t, d=D_TOP, back=0.05, puff=0.0, bell=0.0):
    """Detail lines across both sleeves a little before fraction t."""
    out = []
    for s in (1, -1):
        tt = max(0.0, t - back)
        (x, y), (tx, ty) = polyline_at(ARM, tt)
        r = arm_r(tt) + d + bell * 0.8
        nx, ny = -ty, tx
        pts = [(x + nx * r, y + ny * r), (x + tx * 2, y + ty * 2), (x - nx * r, y - ny * r)]
        if s < 0:
            pts = mirror(pts)
        out.append(smooth(pts, False))
    return out


def sleeve_gathers(t1, d=D_TOP):
    """Little gather lines of a puff sleeve."""
    out = []
    for s in (1, -1):
        for k in (-0.5, 0.5):
            (x, y), (tx, ty) = polyline_at(ARM, t1 * 0.85)
            nx, ny = -ty, tx
            r = (arm_r(t1) + d) * k
            a = (x + nx * r, y + ny * r)
            b = (a[0] - tx * 12, a[1] - ty * 12)
            pts = [a, b]
            if s < 0:
                pts = mirror(pts)
            out.append(smooth(pts, False))
    return out


# ---------------------------------------------------------------- bottoms

def hip_piece(waist_y=586.0, d=D_PANTS, bottom=684.0):
    right = [(400, waist_y), (CX + torso_hw(waist_y) + d, waist_y, "c")] + torso_pts(waist_y + 12, 666, d)
    right += [(CX + torso_hw(672) + d - 6, bottom - 8), (420, bottom), (400, bottom, "c")]
    return smooth(sym(right))


def leg_cover(side, t1, d=D_PANTS, flare=0.0, t0=0.0, cap0="round", cap1="flat", baggy=0.0, hip=True):
    def rf(t):
        r = leg_r(t) + d
        if hip and t < 0.16:
            r += 5.0 * (1 - t / 0.16) ** 1.5   # blend into the hips: no notch at the side
        u = (t - t0) / max(0.01, t1 - t0)
        if flare:
            r += flare * max(0.0, (t - LEG_T[1]) / (1 - LEG_T[1])) ** 1.2
        if baggy:
            r += baggy * math.sin(math.pi * u) ** 0.6
        return r
    return smooth(leg_pts(side, t0, t1, rfn=rf, cap0=cap0, cap1=cap1, n=14))


def legs_cover(t1, d=D_PANTS, flare=0.0, t0=0.0, cap0="round", baggy=0.0):
    return [leg_cover(1, t1, d, flare, t0, cap0, baggy=baggy), leg_cover(-1, t1, d, flare, t0, cap0, baggy=baggy)]


def leg_line(t, d=D_PANTS, flare=0.0, side=1, up=4.0):
    """Hem/cuff line across a leg a little above fraction t."""
    (x, y), _ = polyline_at(LEG, t)
    r = leg_r(t) + d + (flare * max(0.0, (t - LEG_T[1]) / (1 - LEG_T[1])) ** 1.2 if flare else 0)
    pts = [(x - r, y - up), (x, y - up + 3), (x + r, y - up)]
    if side < 0:
        pts = mirror(pts)
    return smooth(pts, False)


def skirt_pts(y0, y1, w0, w1, power=0.8, hem="curve", amp=10.0, n=5, d=D_PANTS):
    """Right half of a skirt from the waist (y0, half width w0) to the hem (y1, w1)."""
    pts = [(400, y0), (CX + w0, y0, "c")]
    steps = 6
    for i in range(1, steps + 1):
        t = i / steps
        y = lerp(y0, y1, t)
        hw = w0 + (w1 - w0) * t ** power
        hw = max(hw, torso_hw(y) + d) if y < 690 else hw
        pts.append((CX + _clamp_hw(y, hw), y))
    hx = pts[-1][0]
    pts[-1] = (hx, y1, "c")
    if hem == "straight":
        pts += [(400, y1 + 2)]
    elif hem == "curve":
        pts += [(CX + (hx - CX) * 0.55, y1 + amp * 0.7), (400, y1 + amp)]
    elif hem == "scallop":
        for i in range(n):
            xa = hx - (hx - CX) * i / n
            xb = hx - (hx - CX) * (i + 1) / n
            yy = y1 + amp * 0.4 * (1 - (i + 1) / n)
            pts += [((xa + xb) / 2, yy + amp), (xb, yy, "c")]
        pts[-1] = (400, y1, "c")
    elif hem == "zigzag":
        for i in range(n):
            xa = hx - (hx - CX) * i / n
            xb = hx - (hx - CX) * (i + 1) / n
            pts += [((xa + xb) / 2, y1 + amp, "c"), (xb, y1, "c")]
        pts[-1] = (400, y1, "c")
    elif hem == "petal":
        for i in range(n):
            xa = hx - (hx - CX) * i / n
            xb = hx - (hx - CX) * (i + 1) / n
            pts += [((xa + xb) / 2 + 3, y1 + amp), (xb, y1 - amp * 0.2, "c")]
        pts[-1] = (400, y1 - amp * 0.2, "c")
    return pts


def skirt(y0, y1, w0, w1, power=0.8, hem="curve", amp=10.0, n=5):
    return smooth(sym(skirt_pts(y0, y1, w0, w1, power, hem, amp, n)))


def skirt_hw(y0, y1, w0, w1, power, y):
    t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
    return _clamp_hw(y, w0 + (w1 - w0) * t ** power)


def pleat_lines(y0, y1, w0, w1, power, n=4, top=0.25):
    out = []
    for i in range(1, n):
        u = i / n * 2 - 1
        ya = lerp(y0, y1, top)
        xa = CX + u * skirt_hw(y0, y1, w0, w1, power, ya) * 0.9
        xb = CX + u * skirt_hw(y0, y1, w0, w1, power, y1) * 0.92
        out.append(smooth([(xa, ya), (xb, y1 + 4)], False))
    return out


def tier_lines(y0, y1, w0, w1, power, tiers, top):
    """Seams across a skirt (waist y0, hem y1) between its tiers, the first tier starting at `top`."""
    out = []
    for k in range(1, tiers + 1):
        y = lerp(top, y1, k / (tiers + 1))
        hw = skirt_hw(y0, y1, w0, w1, power, y)
        out.append(smooth([(400 - hw, y), (400, y + 5), (400 + hw, y)], False))
    return out


def waist_line(y, d):
    hw = torso_hw(y) + d
    return smooth([(CX - hw, y), (CX, y + 3), (CX + hw, y)], False)


def band(y, h, d, col, y_off=0):
    """A horizontal band across the torso (waistband, belt) as a filled strip."""
    hw = torso_hw(y) + d + 8
    return (rect(CX - hw, y - h / 2 + y_off, hw * 2, h), col)


# ---------------------------------------------------------------- socks and shoes

def sock_shapes(t0, d=D_SOCK, foot=True, top_cap="flat", ruffle=0.0):
    shapes = []
    for s in (1, -1):
        shapes.append(leg_cover(s, 1.0, d, t0=t0, cap0=top_cap, cap1="round"))
        if foot:
            shapes.append(foot_path(s, d + 1))
    return shapes


def sock_top_line(t0, d=D_SOCK, side=1, down=6.0):
    (x, y), _ = polyline_at(LEG, t0)
    r = leg_r(t0) + d
    pts = [(x - r, y + down), (x, y + down + 3), (x + r, y + down)]
    return smooth(pts if side > 0 else mirror(pts), False)


def stripes_on_legs(t0, t1, n, col, width=10.0):
    out = []
    for s in (1, -1):
        for i in range(n):
            t = lerp(t0, t1, (i + 0.5) / n)
            (x, y), _ = polyline_at(LEG, t)
            d = rect(x - 60, y - width / 2, 120, width)
            if s < 0:
                d = rect(2 * CX - x - 60, y - width / 2, 120, width)
            out.append((d, col))
    return out


def shoe_shapes(kind, top_t=0.93, grow=5.0):
    """The foot grown into a shoe plus the shaft up to leg fraction top_t."""
    shapes = []
    for s in (1, -1):
        fx = FOOT[0] if s > 0 else 2 * CX - FOOT[0]
        toe = ellipse(fx, FOOT[1] + 1, FOOT_RX + grow, FOOT_RY + grow * 0.7)
        shapes.append(toe)
        if top_t < 0.985:
            shaft = leg_cover(s, 1.0, grow * 0.6 + 2, t0=top_t, cap0="flat", cap1="round")
            shapes.append(shaft)
    return shapes


def sole_fill(col, h=7.0, grow=5.0):
    out = []
    for s in (1, -1):
        fx = FOOT[0] if s > 0 else 2 * CX - FOOT[0]
        y = FOOT[1] + 1 + FOOT_RY + grow * 0.7 - h
        out.append((rect(fx - 60, y, 120, 40), col))
    return out


# ---------------------------------------------------------------- patterns (fills clipped to a piece)

def dots(x0, y0, x1, y1, step, r, col, stagger=True, op=None):
    out = []
    row = 0
    y = y0
    while y <= y1:
        x = x0 + (step / 2 if stagger and row % 2 else 0)
        while x <= x1:
            out.append(circle(x, y, r))
            x += step
        y += step * 0.87
        row += 1
    d = "".join(out)
    return [(d, col) if op is None else (d, col, op)]


def hstripes(y0, y1, step, width, col, x0=150, x1=650, op=None):
    out = []
    y = y0
    while y <= y1:
        out.append(rect(x0, y, x1 - x0, width))
        y += step
    d = "".join(out)
    return [(d, col) if op is None else (d, col, op)]


def vstripes(x0, x1, step, width, col, y0=300, y1=950, op=None):
    out = []
    x = x0
    while x <= x1:
        out.append(rect(x, y0, width, y1 - y0))
        x += step
    d = "".join(out)
    return [(d, col) if op is None else (d, col, op)]


def gingham(x0, y0, x1, y1, step, col, op=0.45):
    return hstripes(y0, y1, step, step / 2, col, x0, x1, op) + vstripes(x0, x1, step, step / 2, col, y0, y1, op)


def scatter(motif, positions, col, size):
    d = "".join(motif(x, y, size) for x, y in positions)
    return [(d, col)]


def grid_positions(x0, y0, x1, y1, step, stagger=True):
    out = []
    row = 0
    y = y0
    while y <= y1:
        x = x0 + (step / 2 if stagger and row % 2 else 0)
        while x <= x1:
            out.append((x, y))
            x += step
        y += step * 0.87
        row += 1
    return out


def inseam(y1, y0=668.0):
    """The seam between the legs of shorts and trousers, down to the hem at y1."""
    return smooth([(400, y0), (400, y1)], False)


def hband(y, h, d):
    """A strip across the torso only (rib bands, belts), d px wider than the body each side, so it
    never runs onto the sleeves."""
    hw = max(torso_hw(y), torso_hw(y + h)) + d + 3
    return rect(CX - hw, y, 2 * hw, h)


def hline(y, d):
    """A seam line straight across the torso at height y (stays off the sleeves)."""
    hw = torso_hw(y) + d + 3
    return smooth([(CX - hw, y), (CX + hw, y)], False)

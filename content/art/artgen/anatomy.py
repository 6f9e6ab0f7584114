"""The doll's body: anchor points on the 800x1000 artboard and the shapes every garment is
built from. Right-side anchors are given; the left side is the mirror image about x = 400.

Artboard (x, y) -> doll local ((x - 400) / 100, (900 - y) / 100).
"""

from .svgkit import (Svg, Paint, smooth, tube, ellipse, circle, sym, lerp, mirror_pts,
                     polyline_at, translate)

CX = 400.0
GROUND = 900.0

# ---------------------------------------------------------------- anchors (right side)
FACE = (400.0, 350.0)
HEAD_TOP = 188.0
CHIN = 477.0
EYE_Y = 362.0
EYE_DX = 60.0          # eye centres at x = 400 +- EYE_DX
BROW_Y = 306.0
NOSE = (400.0, 398.0)
MOUTH = (400.0, 428.0)
CHEEK_DX = 92.0
CHEEK_Y = 404.0
FOREHEAD = (400.0, 262.0)
EAR = (549.0, 372.0)

NECK_HW = 19.0

# Strappy garments run their shoulder straps along this line, so every strap sits in one place on the
# shoulder.
def strap_x(y):
    return 432.0 + (540.0 - y) * 8.0 / 28.0

NECK_TOP = 440.0
NECK_BASE = 494.0

SHOULDER = (462.0, 512.0)
ELBOW = (499.0, 594.0)
WRIST = (521.0, 664.0)
HAND = (527.0, 686.0)
ARM = [SHOULDER, ELBOW, WRIST]

WAIST_Y = 594.0
HIP_Y = 648.0
CROTCH_Y = 690.0

HIP_JOINT = (434.0, 662.0)
KNEE = (437.0, 774.0)
CALF = (438.0, 812.0)
ANKLE = (438.0, 866.0)
LEG = [HIP_JOINT, KNEE, CALF, ANKLE]
FOOT = (441.0, 884.0)
FOOT_RX, FOOT_RY = 22.0, 16.0

# Half width of the torso at artboard y (shoulder line to crotch).
TORSO_PROFILE = [
    (486.0, 19.0), (494.0, 42.0), (500.0, 58.0), (508.0, 68.0), (520.0, 72.0), (536.0, 70.0),
    (556.0, 65.0), (576.0, 59.0), (594.0, 57.0), (612.0, 60.0), (632.0, 66.0), (652.0, 70.0),
    (672.0, 69.0),
]


def torso_hw(y):
    p = TORSO_PROFILE
    if y <= p[0][0]:
        return p[0][1]
    for (y0, w0), (y1, w1) in zip(p, p[1:]):
        if y <= y1:
            return lerp(w0, w1, (y - y0) / (y1 - y0))
    return p[-1][1]


def arm_r(t):
    """Arm half width along the arm (0 shoulder, 1 wrist)."""
    if t < 0.5:
        return lerp(18.0, 14.0, t / 0.5)
    return lerp(14.0, 11.0, (t - 0.5) / 0.5)


# leg polyline fractions of the anchors (by arc length)
def _fractions(points):
    import math
    d = [0.0]
    for a, b in zip(points, points[1:]):
        d.append(d[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    return [x / d[-1] for x in d]


LEG_T = _fractions(LEG)   # [0, knee, calf, 1]
ARM_T = _fractions(ARM)


def leg_r(t):
    tk, tc = LEG_T[1], LEG_T[2]
    if t < tk:
        return lerp(32.0, 22.5, (t / tk) ** 0.8)
    if t < tc:
        return lerp(22.5, 24.0, (t - tk) / (tc - tk))
    return lerp(24.0, 14.5, ((t - tc) / (1 - tc)) ** 0.9)


def leg_at(t):
    return polyline_at(LEG, t)[0]


def leg_y_to_t(y):
    """Fraction along the leg at artboard height y (legs are nearly vertical)."""
    lo, hi = 0.0, 1.0
    for _ in range(30):
        mid = (lo + hi) / 2
        if leg_at(mid)[1] < y:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def arm_at(t):
    return polyline_at(ARM, t)[0]


def mirror(pts):
    return mirror_pts(pts, CX)


# ---------------------------------------------------------------- body shapes

def head_pts(grow=0.0):
    right = [(400, HEAD_TOP), (474, 198), (527, 234), (553, 294), (556, 356), (539, 414),
             (500, 454), (450, 472), (400, CHIN)]
    if grow:
        right = _grow(right, (400.0, 340.0), grow)
    return sym(right)


def _grow(pts, centre, d):
    import math
    out = []
    for p in pts:
        dx, dy = p[0] - centre[0], p[1] - centre[1]
        L = math.hypot(dx, dy) or 1.0
        out.append((p[0] + dx / L * d, p[1] + dy / L * d) + tuple(p[2:]))
    return out


def head_path(grow=0.0):
    return smooth(head_pts(grow))


def torso_pts(y0=486.0, y1=700.0, d=0.0, step=12.0):
    """Right side of the torso profile grown by d, from y0 down to y1 (list of points)."""
    pts = []
    y = y0
    while y < y1:
        pts.append((CX + torso_hw(y) + d, y))
        y += step
    pts.append((CX + torso_hw(y1) + d, y1))
    return pts


def torso_path():
    right = [(400.0, 478.0)] + torso_pts(486.0, 672.0) + [(452.0, 688.0), (400.0, 700.0)]
    return smooth(sym(right))


def arm_pts(side=1, t0=0.0, t1=1.0, grow=0.0, cap0="round", cap1="round", rfn=None, n=10):
    rf = rfn or (lambda t: arm_r(t) + grow)
    pts = tube(ARM, rf, t0, t1, n, cap0, cap1)
    return pts if side > 0 else mirror(pts)


def leg_pts(side=1, t0=0.0, t1=1.0, grow=0.0, cap0="round", cap1="round", rfn=None, n=12):
    rf = rfn or (lambda t: leg_r(t) + grow)
    pts = tube(LEG, rf, t0, t1, n, cap0, cap1)
    return pts if side > 0 else mirror(pts)


def hand_path(side=1, grow=0.0):
    x = HAND[0] if side > 0 else 2 * CX - HAND[0]
    return ellipse(x, HAND[1], 15 + grow, 19 + grow, -14 * side)


def foot_path(side=1, grow=0.0):
    x = FOOT[0] if side > 0 else 2 * CX - FOOT[0]
    return ellipse(x, FOOT[1], FOOT_RX + grow, FOOT_RY + grow * 0.8, 0)


def neck_path():
    return smooth([(CX - NECK_HW, NECK_TOP, "c"), (CX + NECK_HW, NECK_TOP, "c"),
                   (CX + NECK_HW + 1, NECK_BASE), (CX + NECK_HW + 6, NECK_BASE + 8, "c"),
                   (CX - NECK_HW - 6, NECK_BASE + 8, "c"), (CX - NECK_HW - 1, NECK_BASE)])


def ear_path(side=1):
    x = EAR[0] if side > 0 else 2 * CX - EAR[0]
    return ellipse(x, EAR[1], 16, 23, 8 * side)


def draw_body(svg, skin, underwear=None, mannequin=False):
    """The whole body: limbs and torso under one outline, the head (with ears) on top so
    the chin line shows over the neck, optional simple underwear. The underwear top is a strapless
    bandeau: a strap would show through every strapless or off-shoulder garment drawn over it."""
    sk = Paint(skin)
    limbs = [smooth(leg_pts(1)), smooth(leg_pts(-1)), foot_path(1), foot_path(-1),
             torso_path(), smooth(arm_pts(1)), smooth(arm_pts(-1)), hand_path(1), hand_path(-1),
             neck_path()]
    neck_shade = ellipse(400, 478, 34, 22)
    svg.piece(limbs, sk, shades=[neck_shade])
    if underwear:
        uw = Paint(underwear)
        top = smooth(sym([(400.0, 540.0), (452, 536), (CX + torso_hw(548) + 3, 548)] +
                         torso_pts(560, 600, 3) + [(CX + torso_hw(604) + 3, 604, "c"), (400, 606)]))
        pants = smooth(sym([(400.0, 612.0), (CX + torso_hw(610) + 3, 610, "c")] +
                           torso_pts(624, 650, 3) +
                           [(CX + torso_hw(660) + 3, 660, "c"), (440, 674), (412, 686), (400, 688, "c")]))
        svg.piece([top], uw, details=[smooth([(380, 543), (400, 552), (420, 543)], False)])
        svg.piece([pants], uw)
    heads = [ear_path(1), ear_path(-1), head_path()]
    svg.piece(heads, sk, details=[
        smooth([(EAR[0] - 3, 360), (EAR[0] + 5, 370), (EAR[0] - 1, 386)], False),
        smooth([(2 * CX - EAR[0] + 3, 360), (2 * CX - EAR[0] - 5, 370), (2 * CX - EAR[0] + 1, 386)], False),
    ])
    if not mannequin:
        # small soft nose
        svg.path(smooth([(NOSE[0] - 6, NOSE[1] + 2), (NOSE[0], NOSE[1] + 5), (NOSE[0] + 6, NOSE[1] + 2)], False),
                 stroke=sk.line, width=3.4)

"""How a cost grows with the size of what it handles, for the report of scripts/bench.

A series is a list of (size, cost) points, sizes ascending. Over the whole range the cost is called
  flat      when it grows by at most FLAT_GROWTH times, whatever the sizes did;
  linear    when between every two neighbouring points with non-zero sizes the log-log slope (k in
            cost ~ size^k) is at most LINEAR_EXPONENT: a fixed part plus a part proportional to the size
            never bends above 1, a square does (70 / 283 / 4,617 ms at 10 / 100 / 1,000 is 1.2 at its end);
  faster than linear  otherwise.
The slope per unit (cost added per extra unit of size, between the first and last points) is reported
with it, so a linear cost with a tiny slope reads as such.
"""
import math

FLAT_GROWTH = 1.25
LINEAR_EXPONENT = 1.15


def classify(points):
    """('flat' | 'linear' | 'faster than linear' | 'unknown', cost added per unit of size)."""
    pts = sorted((float(n), float(c)) for n, c in points if c is not None)
    if len(pts) < 2 or pts[0][1] <= 0.0:
        return "unknown", None
    (n0, c0), (n1, c1) = pts[0], pts[-1]
    slope = (c1 - c0) / (n1 - n0) if n1 > n0 else None
    if c1 <= c0 * FLAT_GROWTH:
        return "flat", slope
    sized = [(n, c) for n, c in pts if n > 0.0]
    if len(sized) < 2:
        return "linear", slope   # from nothing to something: one step, nothing to bend
    exponents = []
    for (a, ca), (b, cb) in zip(sized, sized[1:]):
        if b <= a or ca <= 0.0 or cb <= 0.0:
            return "unknown", slope
        exponents.append(math.log(cb / ca) / math.log(b / a))
    return ("linear" if max(exponents) <= LINEAR_EXPONENT else "faster than linear"), slope


def describe(points, unit, size_name):
    """One line for the report: the series, then its class and slope."""
    kind, slope = classify(points)
    series = " / ".join("—" if c is None else f"{c:.3g}" for _, c in sorted(points))
    sizes = " / ".join(f"{int(n):,}" for n, _ in sorted(points))
    per = "" if slope is None else f", {slope:+.3g} {unit} per {size_name}"
    return f"{series} {unit} at {sizes} {size_name}s: {kind}{per}"

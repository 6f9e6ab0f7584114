#pragma once
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Small geometry helpers of the UI. "Screen" in the UI means the painter's screen space: view pixels,
// origin at the bottom-left of the game view, y up.

inline float Determinant(const Affine2D& m) { return m.a * m.d - m.b * m.c; }
/// True when the map collapses a rectangle (a scale of 0): such an element can be neither hit nor seen.
inline bool IsDegenerate(const Affine2D& m) { return std::fabs(Determinant(m)) < 1e-12f; }
/// No rotation or shear: a rectangle stays an axis-aligned rectangle.
inline bool IsAxisAligned(const Affine2D& m) { return m.b == 0.0f && m.c == 0.0f; }

/// Axis-aligned bounds of a rectangle after the map.
inline Rect Bounds(const Affine2D& m, const Rect& r)
{
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                       m.Apply({r.xMax(), r.yMax()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x); maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y); maxY = std::max(maxY, p[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

/// Overlap of two rectangles; empty (zero size) when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

/// Inclusive containment (a point on the edge is inside), as taps on an element's border expect.
inline bool ContainsInclusive(const Rect& r, Vec2 p)
{
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

} // namespace engine::ui

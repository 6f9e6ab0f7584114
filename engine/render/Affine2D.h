#pragma once
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

/// A 2-D affine map p' = (a x + c y + tx, b x + d y + ty): how the painter takes world points or screen
/// points to target pixels. Plain value; composition reads right to left (A * B applies B first).
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The linear part only (directions, sizes).
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse map; the identity when this one is singular (a zero scale).
    Affine2D Inverse() const
    {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        const float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }

    static constexpr Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise by `degrees` in a y-up space.
    static Affine2D Rotate(float degrees)
    {
        const float r = degrees * math::DEG2RAD;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Translate(position) * Rotate(degrees) * Scale(scale), computed directly.
    static Affine2D TRS(Vec2 position, float degrees, Vec2 scale)
    {
        if (degrees == 0.0f) return {scale.x, 0, 0, scale.y, position.x, position.y};
        const float r = degrees * math::DEG2RAD;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
};

} // namespace engine

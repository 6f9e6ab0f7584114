#pragma once
// Small UI sprites drawn in code for the UI tests and the UI benchmark: a rounded 9-slice panel, a button,
// a text-field frame, a round handle, a check mark and plain coloured tiles. Anti-aliased by coverage of a
// signed distance, straight alpha.
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace engine::test {

inline Color Rgb255(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

/// A texture whose pixel (x, y) (top-left origin, at the pixel's centre) is `shade(x + 0.5, y + 0.5)`.
inline std::shared_ptr<Texture> PaintTexture(int w, int h, const std::function<Color(float, float)>& shade)
{
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = shade(x + 0.5f, y + 0.5f);
            uint8_t* p = t->pixels() + y * t->pitch() + x * 4;
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    t->MarkDirty();
    return t;
}

/// Signed distance from a point to a rounded rectangle (negative inside).
inline float RoundedRectDistance(float x, float y, float w, float h, float radius)
{
    const float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - radius);
    const float qy = std::fabs(y - h * 0.5f) - (h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

inline float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

inline Color Over(Color top, Color under)
{
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

/// A rounded rectangle with a border, sliced with `border` pixels on every side.
inline SpritePtr RoundedSprite(int size, float radius, Color fill, Color edge, float edgeWidth, float border)
{
    auto tex = PaintTexture(size, size, [=](float x, float y) {
        const float d = RoundedRectDistance(x, y, static_cast<float>(size), static_cast<float>(size), radius);
        // 1 deeper inside than the border band, 0 in it.
        Color inside = Color::Lerp(edge, fill, Coverage(d + edgeWidth));
        inside.a *= Coverage(d);
        return inside;
    });
    auto s = std::make_shared<Sprite>(*Sprite::FromTexture(tex));
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

/// A filled circle with an outline.
inline SpritePtr CircleSprite(int size, Color fill, Color edge, float edgeWidth)
{
    auto tex = PaintTexture(size, size, [=](float x, float y) {
        const float r = size * 0.5f;
        const float d = std::hypot(x - r, y - r) - (r - 0.5f);
        Color c = Color::Lerp(edge, fill, Coverage(d + edgeWidth));
        c.a *= Coverage(d);
        return c;
    });
    return Sprite::FromTexture(tex);
}

/// A thick check mark on transparent pixels.
inline SpritePtr CheckSprite(int size, Color color)
{
    auto segment = [](float px, float py, float ax, float ay, float bx, float by) {
        const float vx = bx - ax, vy = by - ay;
        const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
        return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
    };
    auto tex = PaintTexture(size, size, [=](float x, float y) {
        const float s = static_cast<float>(size);
        const float d = std::min(segment(x, y, 0.18f * s, 0.52f * s, 0.42f * s, 0.76f * s),
                                 segment(x, y, 0.42f * s, 0.76f * s, 0.84f * s, 0.26f * s)) -
                        0.09f * s;
        Color c = color;
        c.a *= Coverage(d);
        return c;
    });
    return Sprite::FromTexture(tex);
}

/// A rounded tile of one colour with a lighter top half (a picture placeholder for grid cells).
inline SpritePtr TileSprite(int size, Color color)
{
    auto tex = PaintTexture(size, size, [=](float x, float y) {
        const float d = RoundedRectDistance(x, y, static_cast<float>(size), static_cast<float>(size), size * 0.18f);
        Color c = y < size * 0.5f ? Color::Lerp(color, Color::White(), 0.25f) : color;
        c.a = Coverage(d);
        return c;
    });
    return Sprite::FromTexture(tex);
}

} // namespace engine::test

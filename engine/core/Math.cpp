/*
 * Converts colours between HSV and RGB by splitting the hue circle into six equal sectors, each
 * with its own order of largest, middle and smallest channel.
 */
#include "engine/core/Math.h"

namespace engine {

Color Color::HSVToRGB(float h, float s, float v)
{
    h = h - std::floor(h);   // wraps, so 1.0 and 0.0 are both red
    s = math::Clamp01(s);
    v = math::Clamp01(v);
    if (s <= 0.0f) return {v, v, v, 1.0f};
    const float sector = h * 6.0f;
    // A tiny negative h can round to exactly 1.0 above, giving sector 6; the modulo brings it back
    // to 0, red.
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v)
{
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float d = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? d / maxC : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    // With red largest and g < b, the +6 keeps the hue positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5,
    // so h is about 0.917.
    float sector;
    if (maxC == c.r) sector = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (maxC == c.g) sector = (c.b - c.r) / d + 2.0f;
    else sector = (c.r - c.g) / d + 4.0f;
    h = sector / 6.0f;
}

} // namespace engine

/*
 * Draws sprites, solid blocks and checkerboards into RGBA pictures in memory. Draw clips the
 * source part and takes one of three routes: a plain blend for unscaled sprites at whole pixels, a
 * filtered Resize and the same blend for strong shrinking, and bilinear sampling for the rest.
 * Each route lays the sprite over what the target already holds, so later sprites cover earlier
 * ones. Fill overwrites instead of blending, and Checkerboard is built from it.
 */
#include "tools/lib/SpritePainter.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>

namespace tools {

Colour Colour::FromHsv255(double hue, double sat, double val)
{
    const double h = std::clamp(hue / 255.0, 0.0, 1.0) * 6.0;
    const double s = std::clamp(sat / 255.0, 0.0, 1.0);
    const double v = std::clamp(val / 255.0, 0.0, 1.0);
    // The modulo wraps the top of the range: hue 255 gives h = 6, sector 0 and f = 0, the same red
    // as hue 0. At full saturation and value that is (1, 0, 0).
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (sector) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f};
}

namespace {

// Colour already multiplied by alpha, so averaging leaves hidden colour out: opaque red mixed half
// and half with a transparent white pixel gives r 0.5 and a 0.5, still pure red once divided.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Samples outside `from` count as transparent, which softens the sprite's edge and keeps
// neighbours in the same atlas from bleeding in.
Premultiplied Fetch(const Image& source, const PixelRect& from, int x, int y)
{
    if (x < from.x || y < from.y || x >= from.Right() || y >= from.Bottom())
        return {};
    const uint8_t* p = source.Pixel(x, y);
    const float a = p[3] / 255.0f;
    return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

// Source-over of premultiplied `s*` onto the straight-alpha pixel `o`.
inline void BlendOver(uint8_t* o, float sr, float sg, float sb, float sa)
{
    const float da = o[3] / 255.0f;
    const float outA = sa + da * (1 - sa);
    // With no alpha on either side the pixel stays as it is, and the divisions below never meet a
    // zero.
    if (outA <= 0.0f)
        return;
    const float r = sr + o[0] / 255.0f * da * (1 - sa);
    const float g = sg + o[1] / 255.0f * da * (1 - sa);
    const float b = sb + o[2] / 255.0f * da * (1 - sa);
    o[0] = static_cast<uint8_t>(std::clamp(r / outA, 0.0f, 1.0f) * 255.0f + 0.5f);
    o[1] = static_cast<uint8_t>(std::clamp(g / outA, 0.0f, 1.0f) * 255.0f + 0.5f);
    o[2] = static_cast<uint8_t>(std::clamp(b / outA, 0.0f, 1.0f) * 255.0f + 0.5f);
    o[3] = static_cast<uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// (x, y) is where the corner of `from` lands and may lie outside the target: x = -3 starts three
// pixels into the source row. `from` must already lie inside the source, since only the target is
// clipped here.
void BlendUnscaled(Image& target, const Image& source, const PixelRect& from, int x, int y, const Colour& tint)
{
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(target.Width(), x + from.w), y1 = std::min(target.Height(), y + from.h);
    for (int py = y0; py < y1; ++py) {
        const uint8_t* s = source.Pixel(from.x + (x0 - x), from.y + (py - y));
        uint8_t* o = target.Pixel(x0, py);
        for (int px = x0; px < x1; ++px, s += 4, o += 4) {
            if (s[3] == 0)
                continue;
            const float sa = s[3] / 255.0f * tint.a;
            // An opaque, untinted pixel hides what is below it, so it is copied without the
            // arithmetic.
            if (sa >= 1.0f && tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f) {
                o[0] = s[0], o[1] = s[1], o[2] = s[2], o[3] = 255;
                continue;
            }
            BlendOver(o, s[0] / 255.0f * tint.r * sa, s[1] / 255.0f * tint.g * sa, s[2] / 255.0f * tint.b * sa, sa);
        }
    }
}

} // namespace

void SpritePainter::Draw(Image& target, const Image& source, const PixelRect& fromRect, double x, double y, double w,
                         double h, const Colour& tint)
{
    if (w <= 0 || h <= 0 || fromRect.Empty())
        return;
    // `from` is clipped to the picture, while `fromRect` keeps its full size for the scale and
    // position below. With x = -2 and w = 10, `from` begins at 0 and is at most 8 wide, and the
    // unscaled route shifts it 2 pixels right to keep it in place.
    const PixelRect from = {std::max(fromRect.x, 0), std::max(fromRect.y, 0),
                            std::min(fromRect.Right(), source.Width()) - std::max(fromRect.x, 0),
                            std::min(fromRect.Bottom(), source.Height()) - std::max(fromRect.y, 0)};
    if (from.Empty())
        return;
    // Unscaled at a whole-pixel offset (the doll drawn at its artboard's resolution): a plain blend, no filtering.
    const double rx = std::round(x), ry = std::round(y);
    if (std::abs(w - fromRect.w) < 1e-6 && std::abs(h - fromRect.h) < 1e-6 && std::abs(x - rx) < 1e-6 &&
        std::abs(y - ry) < 1e-6) {
        BlendUnscaled(target, source, from, static_cast<int>(rx) + (from.x - fromRect.x),
                      static_cast<int>(ry) + (from.y - fromRect.y), tint);
        return;
    }

    // Shrinking a lot: bilinear taps would skip pixels and alias, so resample with a proper filter first.
    if (w * 1.5 < fromRect.w || h * 1.5 < fromRect.h) {
        const int rw = std::max(1, static_cast<int>(std::lround(w)));
        const int rh = std::max(1, static_cast<int>(std::lround(h)));
        // Resize gives straight alpha, as BlendUnscaled expects. Size and position are whole
        // pixels on this route: a sprite at x 10.4 is drawn at 10.
        const Image shrunk = Resize(source.Crop(fromRect), rw, rh);
        BlendUnscaled(target, shrunk, {0, 0, rw, rh}, static_cast<int>(std::lround(x)),
                      static_cast<int>(std::lround(y)), tint);
        return;
    }

    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(target.Width(), static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(target.Height(), static_cast<int>(std::ceil(y + h)));
    const double sx = fromRect.w / w, sy = fromRect.h / h;

    for (int py = y0; py < y1; ++py) {
        // Maps the target pixel's centre into the source, where the last 0.5 puts sample centres
        // on whole numbers. At double size from 0, py = 0 gives v = -0.25: 25% of the transparent
        // row above and 75% of row 0.
        const double v = fromRect.y + (py + 0.5 - y) * sy - 0.5;
        const int vy = static_cast<int>(std::floor(v));
        const float fy = static_cast<float>(v - vy);
        for (int px = x0; px < x1; ++px) {
            const double u = fromRect.x + (px + 0.5 - x) * sx - 0.5;
            const int ux = static_cast<int>(std::floor(u));
            const float fx = static_cast<float>(u - ux);
            const Premultiplied a = Fetch(source, from, ux, vy), b = Fetch(source, from, ux + 1, vy);
            const Premultiplied c = Fetch(source, from, ux, vy + 1), d = Fetch(source, from, ux + 1, vy + 1);
            const auto mix = [&](float pa, float pb, float pc, float pd) {
                return (pa * (1 - fx) + pb * fx) * (1 - fy) + (pc * (1 - fx) + pd * fx) * fy;
            };
            const float sa = mix(a.a, b.a, c.a, d.a) * tint.a;
            if (sa <= 0.0f)
                continue;
            // The samples carry only their own alpha, so the tint's alpha must scale the colours
            // as well as `sa`.
            const float sr = mix(a.r, b.r, c.r, d.r) * tint.r * tint.a;
            const float sg = mix(a.g, b.g, c.g, d.g) * tint.g * tint.a;
            const float sb = mix(a.b, b.b, c.b, d.b) * tint.b * tint.a;

            BlendOver(target.Pixel(px, py), sr, sg, sb, sa);
        }
    }
}

void SpritePainter::Fill(Image& target, const PixelRect& rect, uint32_t rgba)
{
    for (int y = std::max(rect.y, 0); y < std::min(rect.Bottom(), target.Height()); ++y)
        for (int x = std::max(rect.x, 0); x < std::min(rect.Right(), target.Width()); ++x) {
            uint8_t* o = target.Pixel(x, y);
            o[0] = static_cast<uint8_t>(rgba >> 24);
            o[1] = static_cast<uint8_t>(rgba >> 16);
            o[2] = static_cast<uint8_t>(rgba >> 8);
            o[3] = static_cast<uint8_t>(rgba);
        }
}

void SpritePainter::Checkerboard(Image& target, const PixelRect& rect, int cell, uint32_t first, uint32_t second)
{
    for (int y = rect.y; y < rect.Bottom(); y += cell)
        for (int x = rect.x; x < rect.Right(); x += cell) {
            // Squares are counted from the corner of `rect`, so the pattern moves with it. `cell`
            // must be above 0, being both step and divisor; a width of 20 with cell 8 gives
            // squares of 8, 8 and 4.
            const bool odd = (((x - rect.x) / cell) + ((y - rect.y) / cell)) % 2 != 0;
            Fill(target, {x, y, std::min(cell, rect.Right() - x), std::min(cell, rect.Bottom() - y)},
                 odd ? second : first);
        }
}

Image SpritePainter::Resize(const Image& source, int width, int height)
{
    Image out(width, height);
    if (source.Empty() || width <= 0 || height <= 0)
        return out;
    // Channel 3 is named as alpha and the flags are 0, meaning not premultiplied, so the filter
    // weights colours by alpha and hidden colour stays out of the edges. The stored values are
    // filtered without sRGB conversion.
    stbir_resize_uint8_generic(source.Pixels().data(), source.Width(), source.Height(), source.Width() * 4,
                               out.Pixels().data(), width, height, width * 4, 4, 3, 0, STBIR_EDGE_CLAMP,
                               STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
    return out;
}

} // namespace tools

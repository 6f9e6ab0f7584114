#pragma once
#include "tools/lib/Image.h"

#include <cstdint>

namespace tools {

/// An RGBA colour with components 0..1, straight alpha.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;

    /// The game's tint conversion: hue, saturation and value each stored on 0..255, alpha 1.
    static Colour FromHsv255(double hue, double sat, double val);
};

/// Software drawing for the preview: sprites scaled with bilinear filtering, tinted by multiplication (as a
/// sprite renderer's colour does) and blended over what is there; fills and resizing. Straight alpha in and
/// out, premultiplied inside. Costs one pass over the covered pixels.
class SpritePainter final {
public:
    /// Draws the part `from` of `source` into the rectangle (x, y, w, h) of `target` (pixels, may be fractional).
    static void Draw(Image& target, const Image& source, const PixelRect& from, double x, double y, double w, double h,
                     const Colour& tint = {});

    /// Replaces the pixels of `rect` with `rgba` (0xRRGGBBAA).
    static void Fill(Image& target, const PixelRect& rect, uint32_t rgba);

    /// Fills `rect` with a two-colour checkerboard of `cell`-pixel squares, the usual picture of "transparent".
    static void Checkerboard(Image& target, const PixelRect& rect, int cell, uint32_t first, uint32_t second);

    /// `source` resampled to `width` x `height` with alpha-weighted filtering (sharp when shrinking).
    static Image Resize(const Image& source, int width, int height);
};

} // namespace tools

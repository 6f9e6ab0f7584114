#pragma once
#include "tools/lib/Image.h"
#include "tools/lib/PipelineSettings.h"

namespace tools {

/// The geometry of cutting a sprite out of its artboard and of placing it back on the doll.
class SpriteTrimmer final {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    /// The smallest rectangle holding every pixel whose alpha is above 0; empty when nothing is visible.
    static PixelRect VisibleBounds(const Image& image);

    /// `rect` grown by `margin` pixels on every side (the centre does not move).
    static PixelRect Grow(const PixelRect& rect, int margin);

    /// Centre of `bounds` (raster pixels of an artboard drawn at `settings.scale`) in doll-local units: the
    /// artboard point `settings.origin` is (0, 0), `settings.pixelsPerUnit` artboard pixels are one unit, and
    /// local y runs up while artboard y runs down.
    static Point LocalCentre(const PixelRect& bounds, const RasterSettings& settings);
};

} // namespace tools

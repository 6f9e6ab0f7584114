/*
 * Finds the visible part of a picture and converts its centre to doll-local units, as plain
 * arithmetic with no stored state.
 */
#include "tools/lib/SpriteTrimmer.h"

#include <algorithm>

namespace tools {

PixelRect SpriteTrimmer::VisibleBounds(const Image& image)
{
    // The bounds start inverted, so the first visible row sets them, and a maxX still at -1 means
    // nothing was visible.
    int minX = image.Width(), minY = image.Height(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Pixel(0, y);
        int first = -1, last = -1;
        for (int x = 0; x < image.Width(); ++x) {
            if (row[x * 4 + 3] != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0)
        return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

PixelRect SpriteTrimmer::Grow(const PixelRect& rect, int margin)
{
    // The result is not clipped to a picture, so x and y may turn negative.
    return {rect.x - margin, rect.y - margin, rect.w + 2 * margin, rect.h + 2 * margin};
}

SpriteTrimmer::Point SpriteTrimmer::LocalCentre(const PixelRect& bounds, const RasterSettings& settings)
{
    // Bounds (100, 200, 50, 100) at scale 0.5 have their centre at artboard (250, 500); with
    // origin (400, 600) and 100 pixels per unit that is (-1.5, 1).
    const double artX = (bounds.x + bounds.w * 0.5) / settings.scale;
    const double artY = (bounds.y + bounds.h * 0.5) / settings.scale;
    return {(artX - settings.originX) / settings.pixelsPerUnit, (settings.originY - artY) / settings.pixelsPerUnit};
}

} // namespace tools

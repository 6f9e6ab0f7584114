#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

/// A rectangle in raster pixels, origin top-left, y down. Width or height 0 is empty.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool operator==(const PixelRect&) const = default;
};

/// An 8-bit RGBA picture with straight (not premultiplied) alpha, rows top to bottom, no padding between rows.
/// Owns its pixels; copying copies them (a 1024 x 1024 picture is 4 MiB).
class Image final {
public:
    Image() = default;
    /// A transparent picture; width and height must not be negative.
    Image(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }

    uint8_t* Pixel(int x, int y) { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4]; }
    std::vector<uint8_t>& Pixels() { return m_pixels; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

    /// A copy of `rect`; parts of the rectangle outside this picture come out transparent.
    Image Crop(const PixelRect& rect) const;
    /// Copies `source` with its top-left corner at (x, y), replacing what was there; parts outside are dropped.
    void Paste(const Image& source, int x, int y);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace tools

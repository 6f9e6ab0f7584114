#pragma once
#include "engine/render/PngText.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

/// One pixel of a Picture.
struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

/// A 24-bit RGB picture in CPU memory, top row first, rows packed (3 * width bytes a row). What a capture
/// of the finished frame gives; whoever receives it owns it (shared_ptr) and releases it with itself.
/// Plain data: any thread may read it once it has been handed over.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height);   ///< black

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    int pitch() const { return m_width * 3; }
    uint8_t* data() { return m_bytes.data(); }
    const uint8_t* data() const { return m_bytes.data(); }
    size_t byteSize() const { return m_bytes.size(); }

    /// The pixel at (x, y), y counted from the top row. Asserts inside the picture.
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb c);

    /// An opaque RGBA texture with the same pixels, for showing the picture (a raw-picture display).
    /// O(pixels).
    std::shared_ptr<Texture> ToTexture() const;

    /// Text entries a PNG of this picture carries beside its pixels (Png::Encode writes them as iTXt
    /// chunks); set by whoever took the picture, before it is handed on for writing.
    std::vector<PictureText> texts;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_bytes;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace engine

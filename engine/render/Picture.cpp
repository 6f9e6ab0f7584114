/*
 * Keeps pixels as packed RGB bytes in one vector and widens them to four channels when a texture
 * is wanted. The constructor fixes the size and zeroes the bytes; At, Set and ToTexture then
 * address the same buffer row by row.
 */
#include "engine/render/Picture.h"

#include "engine/resources/Texture.h"

#include <cassert>
#include <cstring>

namespace engine {

// Negative sizes become 0, and the byte count is computed in size_t so a large picture does not
// overflow int.
Picture::Picture(int width, int height)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
      m_bytes(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 3, 0)
{
}

Rgb Picture::At(int x, int y) const
{
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height && "Picture::At: pixel outside the picture");
    // In a picture 4 pixels wide, (2, 1) starts at byte (1 * 4 + 2) * 3 = 18.
    const uint8_t* p = m_bytes.data() + (static_cast<size_t>(y) * m_width + x) * 3;
    return {p[0], p[1], p[2]};
}

void Picture::Set(int x, int y, Rgb c)
{
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height && "Picture::Set: pixel outside the picture");
    uint8_t* p = m_bytes.data() + (static_cast<size_t>(y) * m_width + x) * 3;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

std::shared_ptr<Texture> Picture::ToTexture() const
{
    auto texture = std::make_shared<Texture>(m_width, m_height);
    if (empty()) return texture;
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* src = m_bytes.data() + static_cast<size_t>(y) * pitch();
        uint8_t* dst = texture->pixels() + static_cast<size_t>(y) * texture->pitch();
        for (int x = 0; x < m_width; ++x) {
            dst[x * 4 + 0] = src[x * 3 + 0];
            dst[x * 4 + 1] = src[x * 3 + 1];
            dst[x * 4 + 2] = src[x * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    texture->MarkDirty();
    return texture;
}

} // namespace engine

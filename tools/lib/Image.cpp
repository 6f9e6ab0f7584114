/*
 * Moves rectangles of pixels between pictures, clipping them to the overlap first and then copying
 * one piece of each row at a time. Crop and Paste both find the overlap in this picture's
 * coordinates and subtract the offset to get the matching place in the other picture.
 */
#include "tools/lib/Image.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tools {

Image::Image(int width, int height) : m_width(width), m_height(height)
{
    assert(width >= 0 && height >= 0 && "an image cannot have a negative size");
    m_pixels.assign(static_cast<size_t>(width) * height * 4, 0);
}

Image Image::Crop(const PixelRect& rect) const
{
    Image out(std::max(rect.w, 0), std::max(rect.h, 0));
    // Source rows that overlap the rectangle.
    const int x0 = std::max(rect.x, 0), x1 = std::min(rect.Right(), m_width);
    const int y0 = std::max(rect.y, 0), y1 = std::min(rect.Bottom(), m_height);
    if (x0 >= x1 || y0 >= y1)
        return out;
    // With rect.x = -3 the first source column, 0, goes to column 3 of the result, and columns 0
    // to 2 stay transparent.
    for (int y = y0; y < y1; ++y)
        std::memcpy(out.Pixel(x0 - rect.x, y - rect.y), Pixel(x0, y), static_cast<size_t>(x1 - x0) * 4);
    return out;
}

void Image::Paste(const Image& source, int x, int y)
{
    const int x0 = std::max(x, 0), x1 = std::min(x + source.Width(), m_width);
    const int y0 = std::max(y, 0), y1 = std::min(y + source.Height(), m_height);
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(Pixel(x0, row), source.Pixel(x0 - x, row - y), static_cast<size_t>(x1 - x0) * 4);
}

} // namespace tools

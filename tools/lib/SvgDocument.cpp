/*
 * Loads an SVG through librsvg and rasterises it with cairo. Open parses the file and settles the
 * artboard size; Render works out the raster size and passes the whole artboard to RenderRegion,
 * which draws on a temporary cairo surface and converts the pixels. After a failure Open gives
 * null, while the render methods still give a picture.
 */
#include "tools/lib/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// cairo's ARGB32 is premultiplied and native-endian 0xAARRGGBB; pictures here are straight RGBA bytes.
void Unpremultiply(cairo_surface_t* surface, Image& out)
{
    // cairo may hold drawing back, so it is flushed before the pixels are read directly. Rows are
    // stepped by the stride, which may exceed the bytes of the width.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < out.Height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < out.Width(); ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* o = out.Pixel(x, y);
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Adding a / 2 rounds to the nearest value: r = 64 with a = 128 gives (16320 + 64) /
            // 128 = 128.
            o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            o[3] = static_cast<uint8_t>(a);
        }
    }
}

} // namespace

SvgDocument::~SvgDocument()
{
    if (m_handle)
        g_object_unref(m_handle);
}

std::unique_ptr<SvgDocument> SvgDocument::Open(const std::filesystem::path& path, Diagnostics& diagnostics)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        diagnostics.Error(path.string(), 0,
                          std::string("cannot be read as SVG: ") + (error ? error->message : "unknown error"));
        if (error)
            g_error_free(error);
        return nullptr;
    }
    std::unique_ptr<SvgDocument> doc(new SvgDocument());
    // The document owns the handle from here on, so the early return for a bad size releases it
    // through the destructor.
    doc->m_handle = handle;
    doc->m_path = path;

    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        // No absolute width/height: fall back to the viewBox, which is what the artboard is drawn in.
        gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
        RsvgLength width{}, height{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
        if (hasViewBox) {
            w = viewBox.width;
            h = viewBox.height;
        }
    }
    // Written as !(w > 0) so that NaN is rejected along with zero and negative sizes. The upper
    // limit applies to the unscaled artboard.
    if (!(w > 0) || !(h > 0) || w > 16384 || h > 16384) {
        diagnostics.Error(path.string(), 0, "has no usable size: give the svg element width, height and viewBox");
        return nullptr;
    }
    doc->m_width = w;
    doc->m_height = h;
    return doc;
}

Image SvgDocument::Render(double scale, Diagnostics* diagnostics) const
{
    // The small subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110 and
    // would otherwise round up to 111. The minimum of 1 keeps a tiny scale from giving an empty
    // picture.
    const int w = std::max(1, static_cast<int>(std::ceil(m_width * scale - 1e-9)));
    const int h = std::max(1, static_cast<int>(std::ceil(m_height * scale - 1e-9)));
    return RenderRegion(0, 0, scale, w, h, 0, diagnostics);
}

Image SvgDocument::RenderRegion(double regionX, double regionY, double scale, int width, int height,
                                int margin, Diagnostics* diagnostics) const
{
    Image out(width, height);
    if (width <= 0 || height <= 0)
        return out;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Places the whole artboard so that the region's corner lands at (margin, margin): regionX 10
    // at scale 2 with margin 1 puts the artboard's left edge at -19, and SVG pixel 10 at -19 + 20
    // = 1.
    const RsvgRectangle viewport = {margin - regionX * scale, margin - regionY * scale, m_width * scale,
                                    m_height * scale};
    GError* error = nullptr;
    if (rsvg_handle_render_document(m_handle, cr, &viewport, &error))
        Unpremultiply(surface, out);
    if (error) {
        if (diagnostics)
            diagnostics->Error(m_path.string(), 0, std::string("cannot be drawn: ") + error->message);
        g_error_free(error);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out;
}

} // namespace tools

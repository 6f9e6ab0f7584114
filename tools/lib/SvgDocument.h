#pragma once
#include "tools/lib/Diagnostics.h"
#include "tools/lib/Image.h"

#include <filesystem>
#include <memory>

typedef struct _RsvgHandle RsvgHandle;

namespace tools {

/// One parsed SVG file, rendered with librsvg into straight-alpha RGBA. librsvg only loads files referenced
/// from inside the SVG's own folder, so an art file cannot pull in arbitrary files. Rendering a 800 x 1000
/// doll item costs about 2 ms.
class SvgDocument final {
public:
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    /// Parses `path`; a file that cannot be read or parsed is reported and gives null.
    static std::unique_ptr<SvgDocument> Open(const std::filesystem::path& path, Diagnostics& diagnostics);

    /// The artboard size in SVG pixels (width/height attributes, else the viewBox).
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    const std::filesystem::path& Path() const { return m_path; }

    /// The whole artboard at `scale` raster pixels per SVG pixel (size rounded up). A drawing error is reported
    /// to `diagnostics` when given, and leaves the picture transparent.
    Image Render(double scale, Diagnostics* diagnostics = nullptr) const;

    /// The artboard region starting at (`regionX`, `regionY`) SVG pixels, drawn at `scale`, into a picture of
    /// `width` x `height` raster pixels whose first `margin` pixels on every side stay around the region.
    Image RenderRegion(double regionX, double regionY, double scale, int width, int height, int margin,
                       Diagnostics* diagnostics = nullptr) const;

private:
    SvgDocument() = default;

    RsvgHandle* m_handle = nullptr;  // owned; released in the destructor
    std::filesystem::path m_path;
    double m_width = 0;
    double m_height = 0;
};

} // namespace tools

#pragma once
#include "tools/lib/Diagnostics.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tools {

/// How the items of one category are rasterised and packed. Lengths are in artboard pixels (the SVG's own
/// pixels) unless they say raster pixels.
struct RasterSettings {
    /// Size every item SVG of the category must declare; 0 x 0 accepts any size.
    int artboardWidth = 800;
    int artboardHeight = 1000;
    /// The SVG must be square (effect thumbnails); checked in addition to the size above.
    bool squareArtboard = false;
    /// Artboard point that is the doll's local origin; artboard y runs down, local y up.
    double originX = 400;
    double originY = 900;
    /// Artboard pixels per world unit.
    double pixelsPerUnit = 100;
    /// Raster pixels per artboard pixel. The atlas records pixelsPerUnit * scale, so world sizes do not change.
    double scale = 1.0;
    /// Cut each sprite to its visible pixels (alpha > 0); otherwise the whole artboard is the sprite.
    bool trim = true;
    /// Transparent raster pixels kept around each sprite, inside its rectangle, so filtering fades out.
    int margin = 1;
    /// Transparent raster pixels between two rectangles in an atlas.
    int padding = 1;
    /// Thumbnails fit in a square of this many pixels, aspect kept (margin included).
    int thumbnailSize = 128;
    /// The art is only a picture for the inventory: no item atlas, only thumbnails.
    bool thumbnailOnly = false;
    /// Largest side of an item atlas page in raster pixels; 0: the pipeline's maxAtlasSize. The game reads each
    /// page of a paged atlas only when one of its sprites is shown, so smaller pages cost less memory for what
    /// a doll wears (thumbnail atlases keep maxAtlasSize: an inventory tab shows them all).
    int pageSize = 0;
    /// Empty position_x / position_y are computed from where the art sits on the artboard; when false they
    /// become 0.
    bool positionFromArt = true;

    /// A canonical text of every field, for build-cache keys.
    std::string Fingerprint() const;
};

/// Settings of the pictures that are single sprites (UI, icons, collection pictures, particles).
struct SingleSpriteSettings {
    double scale = 1.0;
    double pixelsPerUnit = 100;  ///< SVG pixels per world unit

    std::string Fingerprint() const;
};

/// What the catalogue must offer a player, checked with the other catalogue rules.
struct WardrobeRules {
    /// Fewest wearable items (empty-slot items and the test body not counted) per category value.
    std::map<int32_t, int> minimumItems;
    /// Longest display name, in characters, that shows whole under an inventory cell; 0 checks nothing.
    int maxDisplayNameLength = 0;
};

/// What the catalogue's pictures may cost decoded (RGBA, 4 bytes a pixel), checked once every atlas is built.
struct PictureBudget {
    /// Every page of every item and thumbnail atlas together, MiB; 0 checks nothing.
    double catalogueMiB = 0;
    /// The largest single page, MiB: the most that showing one item can cost; 0 checks nothing.
    double pageMiB = 0;
};

/// content/catalogue/pipeline.json: the per-category raster settings that differ from the doll artboard, and
/// those of the single sprites. The format is documented in tools/README.md.
class PipelineSettings final {
public:
    /// Largest atlas side in pixels; sprites that do not fit one page go to further pages.
    int maxAtlasSize = 4096;
    RasterSettings defaults;
    std::map<int32_t, RasterSettings> categories;  ///< by category value; others use `defaults`
    SingleSpriteSettings singles;
    std::map<std::string, SingleSpriteSettings> singleGroups;  ///< by resource folder ("UI", "Effects", ...)
    WardrobeRules wardrobe;
    PictureBudget pictureBudget;

    /// Reads the file. A missing file means all defaults (no message). Bad values and unknown keys are reported
    /// under the file's name and give false.
    static bool Load(const std::filesystem::path& path, PipelineSettings& out, Diagnostics& diagnostics);
    /// Same, from JSON text.
    static bool Parse(const std::string& text, const std::string& fileName, PipelineSettings& out,
                      Diagnostics& diagnostics);

    const RasterSettings& For(int32_t category) const;
    const SingleSpriteSettings& ForGroup(const std::string& group) const;
};

} // namespace tools

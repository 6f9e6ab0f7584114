#pragma once
#include "tools/lib/CatalogueSource.h"
#include "tools/lib/DollCompositor.h"

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace tools {

struct PreviewOptions {
    std::filesystem::path contentDir;  ///< a built content folder (database.db and the atlases)
    std::filesystem::path outDir;      ///< where the sheets go; created when missing
    std::filesystem::path fontFile;    ///< label font; empty picks Quicksand from the content or the system
    std::vector<int32_t> baseItems;    ///< worn under every sheet; empty means DefaultBase()
    std::vector<std::string> categories;  ///< member names to make sheets for; empty means all
    int outfits = 0;                   ///< random complete outfits to draw
    uint32_t seed = 1;
    double scale = 0.25;               ///< sheet pixels per artboard pixel
    int columns = 8;
    bool thumbnails = false;           ///< also a sheet of each category's thumbnail atlas
};

/// The catalogue at a glance: for each category a contact sheet of the doll wearing each item over a base
/// outfit ("NN_<category>.png", NN in tab order), backgrounds with the doll in front, thumbnails for effects,
/// and optionally sheets of random complete outfits ("outfits.png", with their item lists in "outfits.txt").
/// Reads only the built content, so it shows exactly what the game will load.
class PreviewRenderer final {
public:
    struct Result {
        std::vector<std::filesystem::path> written;
        std::vector<std::string> problems;  ///< items whose pictures are missing, unknown option values
    };

    /// Makes the sheets. False with `error` set when the content cannot be read at all.
    static bool Run(const PreviewOptions& options, Result& result, std::string& error);

    /// Item 1 (the default body) and the first free item, by show priority, of back hair, front hair, brows,
    /// eyes and mouth: a doll that is recognisably dressed in nothing.
    static std::vector<const ItemRow*> DefaultBase(const CatalogueSource& catalogue);

    /// `base` with `item` put on, applying the doll's slot rules: an item replaces the one in its slot, a dress
    /// takes off the top and the trousers, a top or trousers take off the dress, and the face-decoration empty
    /// item empties every face-decoration slot.
    static std::vector<DollCompositor::WornItem> PutOn(const std::vector<DollCompositor::WornItem>& base,
                                                       const ItemRow& item);

    /// A random complete outfit: a body, hair, face, either a dress or a top with trousers, shoes, and now and
    /// then the other slots; colourable items get a random colour. The same seed gives the same outfits.
    static std::vector<DollCompositor::WornItem> RandomOutfit(const CatalogueSource& catalogue, std::mt19937& random);
};

} // namespace tools

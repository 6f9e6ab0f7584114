#pragma once
#include "tools/lib/CatalogueSource.h"
#include "tools/lib/ContentPaths.h"
#include "tools/lib/Diagnostics.h"
#include "tools/lib/PipelineSettings.h"

#include <string>
#include <vector>

namespace tools {

/// Makes the atlases of one category from its item SVGs (content/art/items/<path>/<filename>.svg):
/// "CosmeticsRes/<path>" with the free and reward items, "CollectionCosmeticsRes/<path>" with the collection
/// items and "CosmeticsThumbnailRes/<path>" with a thumbnail of every item, and the category's placement index
/// (where each trimmed sprite sits on the doll). Each of the three atlases is only made again when its own
/// inputs changed (tool build, settings, its items, the bytes of their SVGs); an atlas that lost all its items
/// is removed.
class ItemAtlasBuilder final {
public:
    struct Report {
        std::vector<std::string> built;    ///< resource paths written this run
        std::vector<std::string> skipped;  ///< resource paths whose inputs had not changed
        std::vector<std::string> removed;  ///< resource paths that no longer have items
    };

    /// Builds the category whose path is `categoryPath`. Art that cannot be used (missing, unreadable, of the
    /// wrong artboard size, drawing nothing) is reported on the item's row and gives false.
    static bool Build(const ContentPaths& paths, const CatalogueSource& catalogue, const PipelineSettings& pipeline,
                      const std::string& categoryPath, Diagnostics& diagnostics, Report* report = nullptr);

    /// "CosmeticsRes/<path>" for free and reward items, "CollectionCosmeticsRes/<path>" for the others.
    static std::string ItemAtlasPath(const CategoryRow& category, const ItemRow& item);
    static std::string ThumbnailAtlasPath(const CategoryRow& category);
};

} // namespace tools

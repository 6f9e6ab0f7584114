#pragma once
#include "tools/lib/CatalogueSource.h"
#include "tools/lib/ContentPaths.h"
#include "tools/lib/Diagnostics.h"
#include "tools/lib/PipelineSettings.h"

#include <filesystem>

namespace tools {

/// Writes the catalogue the game reads, database.db: exactly the tables CosmeticCategoryData, CosmeticItemData
/// and CollectionData with the column names, order and types the game's row classes map to ("integer",
/// "float", "varchar"). Values go in through bound parameters. The file is built beside the target and
/// renamed over it, and left untouched when its bytes would not change.
class CatalogueDatabase final {
public:
    /// The statements that create the three tables, in order.
    static const char* const* Schema();

    /// Fills empty item positions from the atlas step's placement indexes (in `paths.cacheDir`), checks that
    /// every item with art has its sprite in its atlas and its thumbnail in the thumbnail atlas, then writes
    /// `file`. Positions of empty-slot items, and of categories whose pipeline settings say "position": "none",
    /// default to 0. The decoded size of the atlases is held to the pipeline's picture budget
    /// (CheckPictureBudget). The catalogue must have passed CatalogueValidator.
    static bool Build(const ContentPaths& paths, const CatalogueSource& catalogue, const PipelineSettings& pipeline,
                      const std::filesystem::path& file, Diagnostics& diagnostics);

    /// Holds the built atlases of the catalogue's categories (item and thumbnail pages, decoded RGBA) to the
    /// pipeline's picture budget: an error on the items file when the whole or its largest page is over.
    /// Build calls it once every atlas exists.
    static void CheckPictureBudget(const ContentPaths& paths, const CatalogueSource& catalogue,
                                   const PictureBudget& budget, Diagnostics& diagnostics);

    /// Writes `catalogue` as it stands (positions still empty become 0).
    static bool Write(const CatalogueSource& catalogue, const std::filesystem::path& file, Diagnostics& diagnostics);
};

} // namespace tools

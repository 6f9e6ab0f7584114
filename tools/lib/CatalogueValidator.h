#pragma once
#include "tools/lib/CatalogueSource.h"
#include "tools/lib/Diagnostics.h"
#include "tools/lib/PipelineSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tools {

/// Checks a typed catalogue against the rules the game relies on: the rows it looks up by id, unique ids and
/// names, well-formed collection lists that agree with the items' collection ids, sorting orders inside one
/// layer, names that are safe as file names, and (when an art
/// folder is given) an SVG for every item that is not an empty slot. Each broken rule is reported once, on the
/// line of the row that breaks it.
class CatalogueValidator final {
public:
    /// `artFolder` is content/art/items; empty skips the art checks. Returns true when no error was reported
    /// (warnings allowed).
    static bool Validate(const CatalogueSource& catalogue, const std::filesystem::path& artFolder,
                         Diagnostics& diagnostics);

    /// Warns about pictures the game asks for that have no source under `sourceDir` (content/): a tab icon
    /// art/icons/<path>.svg per category, a picture art/collections/set_<id>.svg per shop collection and
    /// ui/no_item.svg. The game copes with each (it logs and shows nothing), so these are warnings.
    /// Checks what the catalogue offers against pipeline.json's wardrobe rules: enough wearable items in each
    /// category named there (reported on items.csv) and display names short enough to show whole (reported on
    /// the item's row).
    static void CheckWardrobe(const CatalogueSource& catalogue, const WardrobeRules& rules, Diagnostics& diagnostics);
    /// Characters of a UTF-8 text (what a label shows), not its bytes.
    static size_t DisplayLength(std::string_view utf8);

    static void CheckPictures(const CatalogueSource& catalogue, const std::filesystem::path& sourceDir,
                              Diagnostics& diagnostics);

    /// The ids of an included_items text ("140,141,142"), or nullopt when a piece is not a decimal id (an empty
    /// text, a doubled or trailing comma, a space, a sign). `badPiece` receives the 1-based number of the
    /// first bad piece.
    static std::optional<std::vector<int32_t>> ParseIncludedItems(std::string_view text, int* badPiece = nullptr);

    /// True for a name that can stand as one path segment in every file system the game ships on: letters,
    /// digits, '_', '-' and '.', not starting with '.'.
    static bool IsSafeFileName(std::string_view name);
    /// True for a category path: one or more safe names joined by '/'.
    static bool IsSafeResourcePath(std::string_view path);

    /// Where the SVG of an item is: `artFolder`/<category path>/<filename>.svg.
    static std::filesystem::path ArtPath(const std::filesystem::path& artFolder, const CategoryRow& category,
                                         const ItemRow& item);
};

} // namespace tools

#pragma once
#include "tools/lib/CsvTable.h"
#include "tools/lib/Diagnostics.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// One row of each catalogue source, typed. Field names are the database column names they become.

struct CategoryRow {
    int line = 0;  ///< line in categories.csv
    int32_t id = 0;
    std::string display_name;
    std::string path;
    int32_t show_priority = 0;
};

struct ItemRow {
    int line = 0;  ///< line in items.csv
    int32_t id = 0;
    std::string filename;
    int32_t category_id = 0;
    std::string display_name;
    int32_t collection_id = 0;
    double show_priority = 0;
    std::optional<double> position_x;  ///< empty in the source: computed from the art
    std::optional<double> position_y;
    double angle = 0;
    int32_t order_in_layer = 0;
    bool is_colorable = false;
    double color_hue = 0;
    double color_sat = 0;
    double color_val = 0;

    bool HasCustomColor() const { return color_hue > 0 || color_sat > 0 || color_val > 0; }
};

struct CollectionRow {
    int line = 0;  ///< line in collections.csv
    int32_t id = 0;
    std::string display_name;
    std::string included_items;  ///< as written, e.g. "140,141,142"
    int32_t reward_ad_require = 0;
};

/// The three catalogue sources (categories.csv, items.csv, collections.csv of one folder), read and typed.
/// Loading checks the shape of each row (columns, numbers); the catalogue's rules are CatalogueValidator's.
class CatalogueSource final {
public:
    std::string categoriesFile;   ///< paths as opened, used in messages
    std::string itemsFile;
    std::string collectionsFile;
    std::string authoredItemsFile;       ///< empty when the folder has none
    std::string positionOverridesFile;   ///< empty when the folder has none

    /// Optional: rows in the columns of items.csv, appended to the items (written by the game's add-item
    /// dialog, since items.csv is generated from the art).
    static constexpr const char* AUTHORED_ITEMS_FILE = "authored_items.csv";
    /// Optional: "id,position_x,position_y" lines whose places replace the items' (written by the game's
    /// item maker). A line naming an item that does not exist is an error.
    static constexpr const char* POSITION_OVERRIDES_FILE = "position_overrides.csv";

    std::vector<CategoryRow> categories;
    std::vector<ItemRow> items;
    std::vector<CollectionRow> collections;

    /// Reads `folder`/categories.csv, items.csv and collections.csv, then authored_items.csv and
    /// position_overrides.csv when present. Rows that cannot be typed are reported
    /// and left out. Returns false when anything was reported.
    static bool Load(const std::filesystem::path& folder, CatalogueSource& out, Diagnostics& diagnostics);

    /// The first row with that id, or null.
    const CategoryRow* FindCategory(int32_t id) const;
    const ItemRow* FindItem(int32_t id) const;
    const CollectionRow* FindCollection(int32_t id) const;

    /// The column lists each source must have, in this order.
    static const std::vector<std::string>& CategoryColumns();
    static const std::vector<std::string>& ItemColumns();
    static const std::vector<std::string>& CollectionColumns();
    static const std::vector<std::string>& PositionOverrideColumns();
};

} // namespace tools

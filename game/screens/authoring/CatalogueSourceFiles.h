#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CosmeticItemData;

/// The two files the authoring screens write into the catalogue's source folder (content/catalogue of a
/// checkout, named by --catalogue-source). items.csv itself is generated from the art, so the authoring
/// tools never edit it; the content pipeline applies both files when they are present:
///
///   position_overrides.csv  "id,position_x,position_y": one line per item whose place on the doll was saved
///                           in the item maker; a later save of the same item replaces its line
///   authored_items.csv      rows in the columns of items.csv, appended by the add-item dialog
///
/// Both are absent by default. Writes replace the file atomically (a temporary file beside it, then a
/// rename), so a failed write leaves the previous file. Main thread; each call reads and writes one small file.
class CatalogueSourceFiles {
public:
    CatalogueSourceFiles() = delete;

    static constexpr std::string_view POSITION_OVERRIDES_FILE = "position_overrides.csv";
    static constexpr std::string_view AUTHORED_ITEMS_FILE = "authored_items.csv";
    static constexpr std::string_view POSITION_OVERRIDES_HEADER = "id,position_x,position_y";
    static constexpr std::string_view ITEMS_HEADER =
        "id,filename,category_id,display_name,collection_id,show_priority,position_x,position_y,angle,"
        "order_in_layer,is_colorable,color_hue,color_sat,color_val";

    /// The source folder of this run (empty: none named). Kept in the running App.
    static std::filesystem::path Folder();
    static void SetFolder(const std::filesystem::path& folder);
    static bool HasFolder() { return !Folder().empty(); }

    /// Writes or replaces the item's line in `folder`/position_overrides.csv (the file and its header are
    /// created when missing). Positions are written with up to 4 decimals (the nudge step is 0.01). False,
    /// with an error line, when the folder is missing or the file cannot be written.
    static bool WritePositionOverride(const std::filesystem::path& folder, int32_t id, float x, float y);

    /// Appends the item's row to `folder`/authored_items.csv (created with the header when missing). False,
    /// with an error line, when the folder is missing or the file cannot be written.
    static bool AppendAuthoredItem(const std::filesystem::path& folder, const CosmeticItemData& item);

    /// The ids of the rows in `folder`/authored_items.csv (empty when there is none).
    static std::vector<int32_t> AuthoredItemIds(const std::filesystem::path& folder);

    /// One CSV field: as it is, or double-quoted with inner quotes doubled when it holds a comma, a quote,
    /// a line break or leading/trailing spaces.
    static std::string QuoteField(std::string_view field);
    /// The item as one line of items.csv (no line end). The position columns are left empty, which the
    /// pipeline reads as "computed from the art".
    static std::string ItemRow(const CosmeticItemData& item);
};

} // namespace game

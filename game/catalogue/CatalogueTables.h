/*
 * Describes at compile time how three row structs map to tables, so that generic code can work
 * from TableMapping<Row> alone. Each mapping pairs column names with member pointers, and
 * primaryKey is an index into that column list. A new field needs its own entry and a larger array
 * count.
 */
#pragma once
#include "game/catalogue/CollectionData.h"
#include "game/catalogue/CosmeticCategoryData.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/OrmTable.h"

#include <array>

namespace game {

// The catalogue's three tables, named after the row classes, one column per field in field order.

template <>
struct TableMapping<CosmeticCategoryData> {
    using R = CosmeticCategoryData;
    static constexpr std::string_view name = "CosmeticCategoryData";
    // The count must equal the number of entries: too small does not compile, while too large
    // compiles and leaves blank columns at the end.
    static constexpr std::array<ColumnMapping<R>, 4> columns = {{
        {"id", &R::id},
        {"display_name", &R::display_name},
        {"path", &R::path},
        {"show_priority", &R::show_priority},
    }};
    // Index of the id entry; it must change if that entry moves.
    static constexpr int primaryKey = 0;          // the category's enumeration value
    static constexpr bool autoIncrement = false;
};

template <>
struct TableMapping<CosmeticItemData> {
    using R = CosmeticItemData;
    static constexpr std::string_view name = "CosmeticItemData";
    static constexpr std::array<ColumnMapping<R>, 14> columns = {{
        {"id", &R::id},
        {"filename", &R::filename},
        {"category_id", &R::category_id},
        {"display_name", &R::display_name},
        {"collection_id", &R::collection_id},
        {"show_priority", &R::show_priority},
        {"position_x", &R::position_x},
        {"position_y", &R::position_y},
        {"angle", &R::angle},
        {"order_in_layer", &R::order_in_layer},
        {"is_colorable", &R::is_colorable},
        {"color_hue", &R::color_hue},
        {"color_sat", &R::color_sat},
        {"color_val", &R::color_val},
    }};
    static constexpr int primaryKey = 0;
    // Marks id as a generated key, unlike the category table, where the row has to bring its fixed
    // value.
    static constexpr bool autoIncrement = true;
};

template <>
struct TableMapping<CollectionData> {
    using R = CollectionData;
    static constexpr std::string_view name = "CollectionData";
    // The parsed list _includedItems has no column, since it is only a cache derived from
    // included_items.
    static constexpr std::array<ColumnMapping<R>, 4> columns = {{
        {"id", &R::id},
        {"display_name", &R::display_name},
        {"included_items", &R::included_items},
        {"reward_ad_require", &R::reward_ad_require},
    }};
    static constexpr int primaryKey = -1;         // no key: rows can be read, never updated
    static constexpr bool autoIncrement = false;
};

} // namespace game

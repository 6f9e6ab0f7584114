#pragma once
#include "game/catalogue/CollectionData.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/catalogue/CosmeticCategoryData.h"
#include "game/catalogue/CosmeticItemData.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// The catalogue's queries, used by the rest of the game. Each first obtains GameDatabase::Service(), so
/// the first query of a run opens (and if needed copies) the database.
///
/// Every call runs one SQL statement (compiled once per run and kept); compared values are bound
/// parameters. Rows are fresh copies owned by the caller; nothing is cached here. A lookup by id reads at
/// most one row. "Not found" is an empty optional; only a missing item id is logged. Main thread.
class SQLDatabaseWrapper {
public:
    /// All category rows, in table order.
    static std::vector<CosmeticCategoryData> GetCosmeticCategories();
    /// The first category row whose id is the category's value, or nothing.
    static std::optional<CosmeticCategoryData> GetCosmeticCategoryData(CosmeticCategories category);

    /// The item with that id; when none, the error line "Item {0} data not found" and nothing.
    static std::optional<CosmeticItemData> GetCosmeticItemData(int32_t id);
    /// The first item whose filename equals `filename` exactly (letter case counts), or nothing (no line).
    static std::optional<CosmeticItemData> GetCosmeticItemData(std::string_view filename);
    /// The items of a category, in table order (callers sort).
    static std::vector<CosmeticItemData> GetCosmeticItemsByCategory(CosmeticCategories category);
    /// Inserts the row; the database assigns its id, which is stored back into `itemData.id`. False (and an
    /// error line) when the insert fails.
    static bool AddCosmeticItemData(CosmeticItemData& itemData);

    /// The first collection with that id, or nothing.
    static std::optional<CollectionData> GetCollectionData(int32_t id);
    /// The collections sold in the shop (ids 3 and more), in table order.
    static std::vector<CollectionData> GetAllCollectionsInShop();

    /// Writes the row back by primary key (DataService::UpdateData). False when no row has its key, and
    /// for CollectionData (no key: an error line).
    static bool UpdateData(const CosmeticItemData& obj);
    static bool UpdateData(const CosmeticCategoryData& obj);
    static bool UpdateData(const CollectionData& obj);
};

} // namespace game

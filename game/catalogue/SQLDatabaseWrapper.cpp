/*
 * Answers the catalogue's queries by asking for the service's connection on each call and handing
 * it to OrmTable with the row type and the column to compare. Without a service, reads come back
 * empty and writes return false, so callers see the same result as for no match. Updates take
 * another path: they go through DataService::UpdateData rather than straight to OrmTable.
 */
#include "game/catalogue/SQLDatabaseWrapper.h"

#include "engine/core/Log.h"
#include "game/catalogue/CatalogueTables.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/GameDatabase.h"

namespace game {

namespace {

/// The open connection, or null after the application quit (GameDatabase::Service logged it).
SQLiteConnection* Db()
{
    DataService* service = GameDatabase::Service();
    return service ? &service->Connection() : nullptr;
}

/// Collections from this id on are sold in the shop (CollectionData::IsCollectionInShop).
constexpr int64_t FIRST_SHOP_COLLECTION_ID = 3;

} // namespace

std::vector<CosmeticCategoryData> SQLDatabaseWrapper::GetCosmeticCategories()
{
    SQLiteConnection* db = Db();
    if (!db) return {};
    return OrmTable<CosmeticCategoryData>::All(*db);
}

std::optional<CosmeticCategoryData> SQLDatabaseWrapper::GetCosmeticCategoryData(CosmeticCategories category)
{
    SQLiteConnection* db = Db();
    if (!db) return std::nullopt;
    // The int64_t picks the integer alternative of ColumnValue, so the id is bound as an integer.
    return OrmTable<CosmeticCategoryData>::First(*db, "id", int64_t{Const::CategoryToInt(category)});
}

std::optional<CosmeticItemData> SQLDatabaseWrapper::GetCosmeticItemData(int32_t id)
{
    SQLiteConnection* db = Db();
    std::optional<CosmeticItemData> item;
    if (db) item = OrmTable<CosmeticItemData>::First(*db, "id", int64_t{id});
    // Reached both when no row has the id and when there is no connection, so the line alone does
    // not tell which.
    if (!item) engine::Log::Error("Item {0} data not found", id);
    return item;
}

std::optional<CosmeticItemData> SQLDatabaseWrapper::GetCosmeticItemData(std::string_view filename)
{
    SQLiteConnection* db = Db();
    if (!db) return std::nullopt;
    // ColumnValue has no string_view alternative, so the name is copied into a string it can own.
    return OrmTable<CosmeticItemData>::First(*db, "filename", std::string(filename));
}

std::vector<CosmeticItemData> SQLDatabaseWrapper::GetCosmeticItemsByCategory(CosmeticCategories category)
{
    SQLiteConnection* db = Db();
    if (!db) return {};
    return OrmTable<CosmeticItemData>::Where(*db, "category_id", Compare::Equal,
                                             int64_t{Const::CategoryToInt(category)});
}

bool SQLDatabaseWrapper::AddCosmeticItemData(CosmeticItemData& itemData)
{
    SQLiteConnection* db = Db();
    if (!db) return false;
    // Insert stores the new key only after the statement has finished, so a failed insert leaves
    // itemData.id as it was.
    if (!OrmTable<CosmeticItemData>::Insert(*db, itemData)) {
        engine::Log::Error("Cannot add item {0} to the catalogue", itemData.filename);
        return false;
    }
    return true;
}

std::optional<CollectionData> SQLDatabaseWrapper::GetCollectionData(int32_t id)
{
    SQLiteConnection* db = Db();
    if (!db) return std::nullopt;
    return OrmTable<CollectionData>::First(*db, "id", int64_t{id});
}

std::vector<CollectionData> SQLDatabaseWrapper::GetAllCollectionsInShop()
{
    SQLiteConnection* db = Db();
    if (!db) return {};
    // The bound is inclusive: ids 1 and 2 are left out, 3 is the first returned.
    return OrmTable<CollectionData>::Where(*db, "id", Compare::GreaterOrEqual, FIRST_SHOP_COLLECTION_ID);
}

namespace {
// Shared body of the three UpdateData overloads; a null service gives false before any write is
// tried.
template <class Row>
bool Update(const Row& obj)
{
    DataService* service = GameDatabase::Service();
    return service && service->UpdateData(obj);
}
} // namespace

bool SQLDatabaseWrapper::UpdateData(const CosmeticItemData& obj) { return Update(obj); }
bool SQLDatabaseWrapper::UpdateData(const CosmeticCategoryData& obj) { return Update(obj); }
bool SQLDatabaseWrapper::UpdateData(const CollectionData& obj) { return Update(obj); }

} // namespace game

/*
 * Reads a database back by running one SELECT for each of the three tables and turning every
 * result row into a catalogue row. Load opens the connection read-only, and Query prepares, steps
 * and finalises each statement while a lambda copies the columns out. The lambdas pick columns by
 * their position in the SELECT list, so a column list and its lambda must change together.
 */
#include "tools/lib/CatalogueReader.h"

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace tools {

namespace {

// Lets unique_ptr close the connection on every return path of Load.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// Runs `sql` and hands every row to `row`; false with `error` set when the statement fails.
bool Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row, std::string& error)
{
    // sqlite3_prepare_v2 leaves this null when it fails, so the early return has nothing to
    // finalise.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        row(s);
    // Finalised on success and failure alike, because sqlite3_close refuses a connection that
    // still has open statements.
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

std::string Text(sqlite3_stmt* s, int column)
{
    // SQLite returns null for a NULL column, which becomes an empty string here; the bytes are
    // copied because the pointer lasts only until the next step.
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

} // namespace

bool CatalogueReader::Load(const std::filesystem::path& file, CatalogueSource& out, std::string& error)
{
    out = CatalogueSource{};
    out.categoriesFile = out.itemsFile = out.collectionsFile = file.string();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Takes ownership before rc is checked, since SQLite can hand back a handle even when opening
    // fails and it must still be closed.
    std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : "out of memory";
        return false;
    }
    // The && chain stops at the first failing query, so `out` may then hold the tables read so
    // far.
    return Query(
               raw, R"(SELECT "id", "display_name", "path", "show_priority" FROM "CosmeticCategoryData")",
               [&](sqlite3_stmt* s) {
                   out.categories.push_back(
                       {0, sqlite3_column_int(s, 0), Text(s, 1), Text(s, 2), sqlite3_column_int(s, 3)});
               },
               error) &&
           Query(
               raw,
               R"(SELECT "id", "filename", "category_id", "display_name", "collection_id", "show_priority", )"
               R"("position_x", "position_y", "angle", "order_in_layer", "is_colorable", "color_hue", "color_sat", )"
               R"("color_val" FROM "CosmeticItemData")",
               [&](sqlite3_stmt* s) {
                   ItemRow item;
                   item.id = sqlite3_column_int(s, 0);
                   item.filename = Text(s, 1);
                   item.category_id = sqlite3_column_int(s, 2);
                   item.display_name = Text(s, 3);
                   item.collection_id = sqlite3_column_int(s, 4);
                   item.show_priority = sqlite3_column_double(s, 5);
                   item.position_x = sqlite3_column_double(s, 6);
                   item.position_y = sqlite3_column_double(s, 7);
                   item.angle = sqlite3_column_double(s, 8);
                   item.order_in_layer = sqlite3_column_int(s, 9);
                   item.is_colorable = sqlite3_column_int(s, 10) != 0;
                   item.color_hue = sqlite3_column_double(s, 11);
                   item.color_sat = sqlite3_column_double(s, 12);
                   item.color_val = sqlite3_column_double(s, 13);
                   out.items.push_back(std::move(item));
               },
               error) &&
           Query(
               raw, R"(SELECT "id", "display_name", "included_items", "reward_ad_require" FROM "CollectionData")",
               [&](sqlite3_stmt* s) {
                   out.collections.push_back(
                       {0, sqlite3_column_int(s, 0), Text(s, 1), Text(s, 2), sqlite3_column_int(s, 3)});
               },
               error);
}

} // namespace tools

/*
 * Resolves the positions of catalogue items from placement indexes and writes the result as an
 * SQLite file. Build works on a copy of the catalogue, reports each item whose picture is not in
 * the expected atlas, has CheckPictureBudget add up the atlas pages, and goes on to Write just
 * when none of this raised an error. Write fills a temporary file inside one transaction, closes
 * it and then swaps it in for the target. The helper classes here tie SQLite handles to scopes and
 * turn SQLite failures into diagnostics.
 */
#include "tools/lib/CatalogueDatabase.h"

#include "tools/lib/AtlasFile.h"

#include "tools/lib/CategoryTables.h"
#include "tools/lib/ContentFiles.h"
#include "tools/lib/ItemAtlasBuilder.h"
#include "tools/lib/PlacementIndex.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>

#include <unistd.h>

namespace tools {

namespace {

// One string per statement: adjacent literals join, and the commas between them separate the
// tables. The closing nullptr ends the loop in Write and must stay last, because callers of Schema
// get no count. The inserts in Write name these columns, so a renamed column has to change in both
// places.
const char* const SCHEMA[] = {
    R"(CREATE TABLE "CosmeticCategoryData" ("id" integer primary key not null, "display_name" varchar, )"
    R"("path" varchar, "show_priority" integer))",
    R"(CREATE TABLE "CosmeticItemData" ("id" integer primary key autoincrement not null, "filename" varchar, )"
    R"("category_id" integer, "display_name" varchar, "collection_id" integer, "show_priority" float, )"
    R"("position_x" float, "position_y" float, "angle" float, "order_in_layer" integer, "is_colorable" integer, )"
    R"("color_hue" float, "color_sat" float, "color_val" float))",
    R"(CREATE TABLE "CollectionData" ("id" integer, "display_name" varchar, "included_items" varchar, )"
    R"("reward_ad_require" integer))",
    nullptr,
};

// Closing fails with SQLITE_BUSY while prepared statements are open, so statements must be
// finalized before the database goes. Write ensures this by keeping each Statement in an inner
// block.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Thin layer over an SQLite handle that reports each failure against one file name. It does not
// own the handle, and it keeps references to the name and the diagnostics, so both must outlive
// it.
class Writer {
public:
    Writer(sqlite3* db, const std::string& file, Diagnostics& diagnostics)
        : m_db(db), m_file(file), m_diagnostics(diagnostics)
    {
    }

    bool Exec(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        // SQLite may fail without giving a message, for example when memory runs out; the handle's
        // last error stands in then. The message is SQLite's own allocation and goes back through
        // sqlite3_free, which accepts null.
        Fail(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return false;
    }

    Statement Prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        // On failure s stays null, so the caller gets an empty Statement after the error was
        // reported and must test for it before binding.
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK)
            Fail(sqlite3_errmsg(m_db));
        return Statement(s);
    }

    // Runs a prepared insert once and resets it for the next row.
    bool Step(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        // Reset keeps the bound values, so they are cleared as well; a column left unbound for the
        // next row then becomes NULL instead of repeating this row's value.
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE)
            return true;
        Fail(sqlite3_errmsg(m_db));
        return false;
    }

    static void BindText(sqlite3_stmt* s, int i, const std::string& v)
    {
        // Parameter numbers start at 1. The length is passed explicitly, and SQLITE_TRANSIENT
        // makes SQLite copy the text, so the string may go away before the statement runs.
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }

    void Fail(const std::string& why) { m_diagnostics.Error(m_file, 0, "cannot be written: " + why); }

private:
    sqlite3* m_db;
    const std::string& m_file;
    Diagnostics& m_diagnostics;
};

} // namespace

const char* const* CatalogueDatabase::Schema()
{
    return SCHEMA;
}

bool CatalogueDatabase::Build(const ContentPaths& paths, const CatalogueSource& catalogue,
                              const PipelineSettings& pipeline, const std::filesystem::path& file,
                              Diagnostics& diagnostics)
{
    // Success is judged by the change in the count, so errors already in the diagnostics from
    // earlier steps do not fail this one.
    const int errorsBefore = diagnostics.ErrorCount();
    // Positions are filled in on a copy; the caller's catalogue keeps its empty ones.
    CatalogueSource resolved = catalogue;
    std::map<std::string, std::optional<PlacementIndex>> indexes;  // by category path, loaded once

    for (ItemRow& item : resolved.items) {
        const CategoryRow* category = resolved.FindCategory(item.category_id);
        if (!category)
            continue;  // reported by the validator
        const RasterSettings& settings = pipeline.For(item.category_id);
        const bool empty = CategoryTables::IsEmptySlot(item.filename);
        const std::string label = fmt::format("item {} '{}'", item.id, item.filename);

        // Empty slots have no picture to look up, so they leave the loop before the index is
        // touched. A position given in the source is kept.
        if (empty) {
            item.position_x = item.position_x.value_or(0.0);
            item.position_y = item.position_y.value_or(0.0);
            continue;
        }

        auto it = indexes.find(category->path);
        // A failed load is stored too, as nullopt, so a category without an index is tried once
        // and not again for each of its items.
        if (it == indexes.end())
            it = indexes.emplace(category->path,
                                 PlacementIndex::Load(PlacementIndex::FileFor(paths.cacheDir, category->path)))
                     .first;
        const std::optional<PlacementIndex>& index = it->second;

        // Applies to thumbnail-only categories as well, which is why it comes before that case is
        // split off.
        if (!index || !index->thumbnails.count(item.filename)) {
            diagnostics.Error(catalogue.itemsFile, item.line,
                              fmt::format("{} has no thumbnail in {}; its atlases were not built", label,
                                          ItemAtlasBuilder::ThumbnailAtlasPath(*category)));
            continue;
        }
        if (settings.thumbnailOnly) {
            item.position_x = item.position_x.value_or(0.0);
            item.position_y = item.position_y.value_or(0.0);
            continue;
        }
        const std::string atlas = ItemAtlasBuilder::ItemAtlasPath(*category, item);
        const auto placed = index->sprites.find(item.filename);
        // An entry filed under another atlas counts as missing: its coordinates belong to an atlas
        // other than the one this item now resolves to.
        if (placed == index->sprites.end() || placed->second.atlas != atlas) {
            diagnostics.Error(catalogue.itemsFile, item.line,
                              fmt::format("{} has no sprite in {}; its atlases were not built", label, atlas));
            continue;
        }
        // Each coordinate is filled on its own. An item with position_x 1.5 and no position_y
        // keeps 1.5 and takes just y from the art. Where the setting is off, a position still
        // empty here is written as 0 by Write.
        if (settings.positionFromArt) {
            if (!item.position_x)
                item.position_x = placed->second.x;
            if (!item.position_y)
                item.position_y = placed->second.y;
        }
    }
    // Runs even after item errors, so one build reports both kinds of problem before giving up.
    CheckPictureBudget(paths, resolved, pipeline.pictureBudget, diagnostics);
    if (diagnostics.ErrorCount() != errorsBefore)
        return false;
    return Write(resolved, file, diagnostics);
}

void CatalogueDatabase::CheckPictureBudget(const ContentPaths& paths, const CatalogueSource& catalogue,
                                           const PictureBudget& budget, Diagnostics& diagnostics)
{
    constexpr double MIB = 1024.0 * 1024.0;
    double total = 0;
    double largest = 0;
    std::string largestPage;
    // A set, because many items can share one atlas path and its pages must be counted once.
    std::set<std::string> atlases;
    for (const CategoryRow& category : catalogue.categories) {
        atlases.insert(ItemAtlasBuilder::ThumbnailAtlasPath(category));
        for (const ItemRow& item : catalogue.items)
            if (item.category_id == category.id)
                atlases.insert(ItemAtlasBuilder::ItemAtlasPath(category, item));
    }
    for (const std::string& atlas : atlases) {
        const auto index = AtlasFile::Load(paths.outputDir / (atlas + ".atlas.json"));
        if (!index)
            continue;  // a category without pictures of that kind; a missing item was reported above
        for (const AtlasFile::Page& page : index->pages) {
            // Four bytes per pixel: a 1024 x 1024 page is 4 MiB and a 2048 x 2048 page is 16 MiB.
            // Starting with 4.0 keeps the product in floating point, where large sides cannot
            // overflow an int.
            const double mib = 4.0 * page.width * page.height / MIB;
            total += mib;
            if (mib > largest) {
                largest = mib;
                largestPage = (std::filesystem::path(atlas).parent_path() / page.image).string();
            }
        }
    }
    // A limit of zero or less turns the check off, and a total exactly at the limit passes. The
    // page limit below works the same way.
    if (budget.catalogueMiB > 0 && total > budget.catalogueMiB)
        diagnostics.Error(catalogue.itemsFile, 0,
                          fmt::format("the catalogue's atlases take {:.1f} MiB decoded, more than the {:.1f} MiB of "
                                      "pipeline.json's pictureBudget.catalogueMiB",
                                      total, budget.catalogueMiB));
    if (budget.pageMiB > 0 && largest > budget.pageMiB)
        diagnostics.Error(catalogue.itemsFile, 0,
                          fmt::format("{} takes {:.2f} MiB decoded, more than the {:.2f} MiB a page may take "
                                      "(pipeline.json's pictureBudget.pageMiB): lower the category's pageSize",
                                      largestPage, largest, budget.pageMiB));
}

bool CatalogueDatabase::Write(const CatalogueSource& catalogue, const std::filesystem::path& file,
                              Diagnostics& diagnostics)
{
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    // Beside the target and marked with the process id, so two builds running at once do not write
    // the same file.
    const std::filesystem::path temp = file.string() + fmt::format(".tmp{}", static_cast<long>(getpid()));
    // A file left behind under this name would still hold its tables, and CREATE TABLE would fail
    // on them. Errors are ignored here and for the folder above, since a real obstacle shows up
    // when the file is opened.
    std::filesystem::remove(temp, ec);
    const std::string fileName = file.string();

    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Taken over before rc is looked at: SQLite usually hands out a handle even when opening
        // fails, and that handle must be closed too. It is null when SQLite could not allocate
        // one.
        Database db(raw);
        Writer w(raw, fileName, diagnostics);
        if (rc != SQLITE_OK) {
            w.Fail(raw ? sqlite3_errmsg(raw) : "out of memory");
            return false;
        }
        // No rollback journal is needed, because a failed build is discarded by deleting the file.
        // The single transaction spares a separate commit for each row.
        bool ok = w.Exec("PRAGMA journal_mode=OFF") && w.Exec("BEGIN");
        for (const char* const* sql = SCHEMA; ok && *sql; ++sql)
            ok = w.Exec(*sql);

        if (ok) {
            Statement s = w.Prepare(R"(INSERT INTO "CosmeticCategoryData" ("id", "display_name", "path", )"
                                    R"("show_priority") VALUES (?, ?, ?, ?))");
            // From here ok carries the first failure forward: the row loops stop and later blocks
            // are skipped, so one fault gives one message.
            ok = s != nullptr;
            for (const CategoryRow& c : catalogue.categories) {
                if (!ok)
                    break;
                sqlite3_bind_int(s.get(), 1, c.id);
                Writer::BindText(s.get(), 2, c.display_name);
                Writer::BindText(s.get(), 3, c.path);
                sqlite3_bind_int(s.get(), 4, c.show_priority);
                ok = w.Step(s.get());
            }
        }
        if (ok) {
            Statement s = w.Prepare(
                R"(INSERT INTO "CosmeticItemData" ("id", "filename", "category_id", "display_name", "collection_id", )"
                R"("show_priority", "position_x", "position_y", "angle", "order_in_layer", "is_colorable", )"
                R"("color_hue", "color_sat", "color_val") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
            ok = s != nullptr;
            for (const ItemRow& i : catalogue.items) {
                if (!ok)
                    break;
                sqlite3_bind_int(s.get(), 1, i.id);
                Writer::BindText(s.get(), 2, i.filename);
                sqlite3_bind_int(s.get(), 3, i.category_id);
                Writer::BindText(s.get(), 4, i.display_name);
                sqlite3_bind_int(s.get(), 5, i.collection_id);
                sqlite3_bind_double(s.get(), 6, i.show_priority);
                // Positions still empty become 0 here, which matters when Write is called without
                // Build having filled them.
                sqlite3_bind_double(s.get(), 7, i.position_x.value_or(0.0));
                sqlite3_bind_double(s.get(), 8, i.position_y.value_or(0.0));
                sqlite3_bind_double(s.get(), 9, i.angle);
                sqlite3_bind_int(s.get(), 10, i.order_in_layer);
                sqlite3_bind_int(s.get(), 11, i.is_colorable ? 1 : 0);
                sqlite3_bind_double(s.get(), 12, i.color_hue);
                sqlite3_bind_double(s.get(), 13, i.color_sat);
                sqlite3_bind_double(s.get(), 14, i.color_val);
                ok = w.Step(s.get());
            }
        }
        if (ok) {
            Statement s = w.Prepare(R"(INSERT INTO "CollectionData" ("id", "display_name", "included_items", )"
                                    R"("reward_ad_require") VALUES (?, ?, ?, ?))");
            ok = s != nullptr;
            for (const CollectionRow& c : catalogue.collections) {
                if (!ok)
                    break;
                sqlite3_bind_int(s.get(), 1, c.id);
                Writer::BindText(s.get(), 2, c.display_name);
                Writer::BindText(s.get(), 3, c.included_items);
                sqlite3_bind_int(s.get(), 4, c.reward_ad_require);
                ok = w.Step(s.get());
            }
        }
        ok = ok && w.Exec("COMMIT");
        if (!ok) {
            // The connection is closed by hand before its file is removed; otherwise it would stay
            // open until the end of the block.
            db.reset();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }

    // Placed after the block so that the database is closed and its file complete before it is
    // compared with the target and moved.
    if (!ContentFiles::ReplaceIfChanged(temp, file)) {
        diagnostics.Error(fileName, 0, "cannot be replaced");
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace tools

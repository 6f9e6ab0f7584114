/*
 * Checks the SQLite catalogue at two levels: its schema through raw SQL, and its rows through
 * CatalogueReader. The suite fixture builds the sample content once into a scratch folder, and
 * each of its tests opens its own read-only connection to that database. The two plain tests at
 * the end use their own folders, since they write: one stores awkward names directly, the other
 * builds twice to see that an unchanged database is left in place.
 */
#include "ToolsTestSupport.h"

#include "tools/lib/CatalogueReader.h"

#include <sqlite3.h>

#include <cctype>

namespace tools {
namespace {

// The defaulted == compares all the fields, so whole column lists can be compared at once, with
// column order counting as well.
struct Column {
    std::string name;
    std::string type;
    bool primaryKey;
    bool operator==(const Column&) const = default;
};

std::string Lower(std::string s)
{
    // tolower is undefined for negative values other than EOF, and plain char may be signed, hence
    // the cast to unsigned char first.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads the schema as SQLite reports it: in a table_info row, field 1 is the name, field 2 the
// declared type and field 5 the place in the primary key, 0 for a column outside it. Types are
// lower-cased so that the spelling in CREATE TABLE does not matter. The table name is joined into
// the statement because it is an identifier, which cannot be bound as a value.
std::vector<Column> TableInfo(sqlite3* db, const std::string& table)
{
    std::vector<Column> columns;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW)
        columns.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                           Lower(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))), sqlite3_column_int(s, 5) != 0});
    sqlite3_finalize(s);
    return columns;
}

// Collects the first column of each row. The text SQLite returns lasts only until the next step or
// finalize, so it is copied into a string at once. Queries must yield non-null text, because a
// std::string cannot be made from a null pointer.
std::vector<std::string> Strings(sqlite3* db, const char* sql)
{
    std::vector<std::string> out;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW)
        out.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return out;
}

// The fixture content is built once for the suite; the tests only read the database.
class CatalogueDatabaseTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite. The outcome is kept in
    // `built` and checked in SetUp, so a failed build shows up in each test with its messages.
    static void SetUpTestSuite()
    {
        scratch = new testing::ScratchDir();
        paths = testing::CopyFixtureContent(*scratch);
        built = testing::BuildContent(paths);
    }
    static void TearDownTestSuite()
    {
        delete scratch;
        scratch = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs. `db` may then still
        // be null, which sqlite3_close accepts as a no-op.
        ASSERT_FALSE(built.HasErrors()) << built.FormatAll();
        // Opening read-only does not create a missing file, so an absent database fails here
        // instead of appearing as an empty one.
        ASSERT_EQ(sqlite3_open_v2((paths.outputDir / "database.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(db); }

    static inline testing::ScratchDir* scratch = nullptr;
    static inline ContentPaths paths;
    static inline Diagnostics built;
    sqlite3* db = nullptr;
};

TEST_F(CatalogueDatabaseTest, HasExactlyTheGamesTablesAndColumns)
{
    // AUTOINCREMENT makes SQLite add its own sqlite_sequence table, which the name filter leaves
    // out. Ordering by rowid lists the tables in the order they were created, so that order is
    // checked too.
    EXPECT_EQ(Strings(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
              (std::vector<std::string>{"CosmeticCategoryData", "CosmeticItemData", "CollectionData"}));
    // Indexes that SQLite makes for itself also start with sqlite_, so this looks for explicitly
    // created objects.
    EXPECT_TRUE(Strings(db, "SELECT name FROM sqlite_master WHERE type IN ('index', 'view', 'trigger') AND "
                            "name NOT LIKE 'sqlite_%'")
                    .empty());

    EXPECT_EQ(TableInfo(db, "CosmeticCategoryData"),
              (std::vector<Column>{{"id", "integer", true},
                                   {"display_name", "varchar", false},
                                   {"path", "varchar", false},
                                   {"show_priority", "integer", false}}));
    EXPECT_EQ(TableInfo(db, "CosmeticItemData"),
              (std::vector<Column>{{"id", "integer", true},
                                   {"filename", "varchar", false},
                                   {"category_id", "integer", false},
                                   {"display_name", "varchar", false},
                                   {"collection_id", "integer", false},
                                   {"show_priority", "float", false},
                                   {"position_x", "float", false},
                                   {"position_y", "float", false},
                                   {"angle", "float", false},
                                   {"order_in_layer", "integer", false},
                                   {"is_colorable", "integer", false},
                                   {"color_hue", "float", false},
                                   {"color_sat", "float", false},
                                   {"color_val", "float", false}}));
    // Here id is an ordinary column, unlike in the other two tables, so the schema itself does not
    // keep collection ids unique.
    EXPECT_EQ(TableInfo(db, "CollectionData"),
              (std::vector<Column>{{"id", "integer", false},
                                   {"display_name", "varchar", false},
                                   {"included_items", "varchar", false},
                                   {"reward_ad_require", "integer", false}}));

    // table_info does not report AUTOINCREMENT, so the stored CREATE TABLE text is searched
    // instead.
    const auto sql = Strings(db, "SELECT sql FROM sqlite_master WHERE name = 'CosmeticItemData'");
    ASSERT_EQ(sql.size(), 1u);
    EXPECT_NE(Lower(sql[0]).find("\"id\" integer primary key autoincrement"), std::string::npos) << sql[0];
    const auto categorySql = Strings(db, "SELECT sql FROM sqlite_master WHERE name = 'CosmeticCategoryData'");
    EXPECT_EQ(Lower(categorySql[0]).find("autoincrement"), std::string::npos) << "category ids are the enum's values";
}

TEST_F(CatalogueDatabaseTest, HoldsTheRowsWithPositionsFromTheArt)
{
    // This local hides the suite's `built` diagnostics for the rest of the test.
    CatalogueSource built;
    std::string error;
    ASSERT_TRUE(CatalogueReader::Load(paths.outputDir / "database.db", built, error)) << error;
    EXPECT_EQ(built.categories.size(), 25u);
    EXPECT_EQ(built.collections.size(), 3u);

    struct Case {
        const char* why;
        int32_t id;
        double x, y;
    };
    // The hats pin the mapping from artboard to world at 100 pixels a unit. hat_01 has its centre
    // at (400, 200): x = (400 - 400) / 100 = 0 and y = (900 - 200) / 100 = 7. hat_02 has its
    // centre at (125, 120): x = -275 / 100 = -2.75 and y = 780 / 100 = 7.8. So the origin lies at
    // artboard point (400, 900) and y is turned to point up.
    const Case cases[] = {
        {"hat_01 covers artboard x 300..500, y 150..250", 20, 0.0, 7.0},
        {"hat_02 covers x 100..150, y 100..140", 21, -2.75, 7.8},
        {"a position given in items.csv is kept", 26, 1.5, 2.5},
        {"an empty-slot item sits at the origin", 5, 0.0, 0.0},
        {"backgrounds are not placed on the doll", 217, 0.0, 0.0},
        {"effects are only thumbnails", 30, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const ItemRow* item = built.FindItem(c.id);
        ASSERT_TRUE(item) << c.why;
        EXPECT_NEAR(*item->position_x, c.x, 1e-9) << c.why;
        EXPECT_NEAR(*item->position_y, c.y, 1e-9) << c.why;
    }
    const ItemRow* reward = built.FindItem(21);
    // Double quotes here and the comma in included_items below need quoting in CSV, so these
    // values also show that the quoting is undone on the way in.
    EXPECT_EQ(reward->display_name, "The \"Reward\" hat");
    EXPECT_EQ(reward->collection_id, 2);
    const ItemRow* dress = built.FindItem(25);
    EXPECT_EQ(dress->color_hue, 230);
    EXPECT_EQ(dress->color_val, 255);
    EXPECT_EQ(built.FindItem(22)->order_in_layer, 90);
    EXPECT_EQ(built.FindCollection(3)->included_items, "22,23");
}

TEST(CatalogueDatabase, KeepsNamesWithQuotesAndSemicolonsAsData)
{
    // Values are bound, never spliced into SQL: a hostile name is stored as written.
    testing::ScratchDir scratch;
    CatalogueSource catalogue;
    // If this name were spliced in, its quote would end the literal and the DROP would hit the
    // item table. That is why an item is stored as well and must still be there after loading.
    catalogue.categories.push_back({1, 1, "Body'); DROP TABLE \"CosmeticItemData\"; --", "skin", 0});
    ItemRow item;
    item.id = 1;
    item.filename = "doll";
    item.category_id = 1;
    item.display_name = "it's \"quoted\"";
    catalogue.items.push_back(item);
    Diagnostics d;
    // Writes the catalogue directly, with no art or atlas behind it.
    ASSERT_TRUE(CatalogueDatabase::Write(catalogue, scratch.Path() / "db.db", d)) << d.FormatAll();
    CatalogueSource back;
    std::string error;
    ASSERT_TRUE(CatalogueReader::Load(scratch.Path() / "db.db", back, error)) << error;
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].display_name, "it's \"quoted\"");
    EXPECT_EQ(back.categories[0].display_name, catalogue.categories[0].display_name);
}

TEST(CatalogueDatabase, LeavesAnUnchangedFileAlone)
{
    testing::ScratchDir scratch;
    const ContentPaths paths = testing::CopyFixtureContent(scratch);
    ASSERT_FALSE(testing::BuildContent(paths).HasErrors());
    const auto file = paths.outputDir / "database.db";
    // The time stamp stands in for "was it written": a second build that replaced the file, even
    // with equal bytes, would normally move it.
    const auto before = std::filesystem::last_write_time(file);
    ASSERT_FALSE(testing::BuildContent(paths).HasErrors());
    EXPECT_EQ(std::filesystem::last_write_time(file), before) << "the same catalogue gives the same bytes";
    std::error_code ec;
    // Looks at the top level of the output folder, where the database lies, and does not go into
    // subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(paths.outputDir))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "temporary file left: " << entry.path();
}

} // namespace
} // namespace tools

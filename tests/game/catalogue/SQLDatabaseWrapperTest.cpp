// The catalogue's queries over the test catalogue: answers, the one logged miss, fresh rows, and that
// outside text only ever travels as a bound value.
#include "support/CatalogueFixture.h"

#include "game/catalogue/GameDatabase.h"
#include "game/catalogue/SQLDatabaseWrapper.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using test::CatalogueApp;
using test::TempDir;
using C = CosmeticCategories;

// GoogleTest builds a new fixture object for each test, so rows that one test inserts or updates
// go to its own temporary directories and do not reach the next.
class SQLDatabaseWrapperTest : public ::testing::Test {
protected:
    // A constructor body runs after the members are built, so m_game already exists when the
    // content is written. The content has to be in place before SetUp opens the catalogue.
    SQLDatabaseWrapperTest() { test::WriteTestContent(m_content.path()); }
    void SetUp() override
    {
        GameDatabase::Service();   // opens the catalogue; its opening lines are not what these tests read
        m_game.log().Clear();
    }

    // Keeps the rows in the order they came, so a comparison with a literal list checks the
    // query's order as well as its contents. It works for any row type with an id.
    template <class Row>
    static std::vector<int32_t> Ids(const std::vector<Row>& rows)
    {
        std::vector<int32_t> ids;
        for (const auto& r : rows) ids.push_back(r.id);
        return ids;
    }

    // The directories stand before m_game because its initialiser reads their paths. Destruction
    // runs the other way, so the app is gone before its directories are.
    TempDir m_content;
    TempDir m_data;
    CatalogueApp m_game{m_content.path(), m_data.path()};
};

TEST_F(SQLDatabaseWrapperTest, CategoriesComeInTableOrderAndAMissingOneIsSilent)
{
    EXPECT_EQ(Ids(SQLDatabaseWrapper::GetCosmeticCategories()), (std::vector<int32_t>{1, 7, 20, 50, 65}));
    const auto hat = SQLDatabaseWrapper::GetCosmeticCategoryData(C::hat);
    ASSERT_TRUE(hat);
    EXPECT_EQ(*hat, (CosmeticCategoryData{7, "Hats", "hat", 6}));
    // Cleared here so that the empty log below speaks for the pet lookup alone. A category without
    // a row answers empty and logs nothing, unlike a missing item id.
    m_game.log().Clear();
    EXPECT_FALSE(SQLDatabaseWrapper::GetCosmeticCategoryData(C::pet));
    EXPECT_TRUE(m_game.log().Texts().empty());
}

TEST_F(SQLDatabaseWrapperTest, AnItemByIdReadsEveryColumnAndAMissingIdIsLogged)
{
    const auto item = SQLDatabaseWrapper::GetCosmeticItemData(100);
    ASSERT_TRUE(item);
    // Fields not assigned here keep the struct's defaults, so the comparison below also expects
    // those defaults from row 100.
    CosmeticItemData expected;
    expected.id = 100;
    expected.filename = "hat_red";
    expected.category_id = 7;
    expected.display_name = "Red Hat";
    expected.collection_id = 0;
    expected.show_priority = 2;
    expected.position_x = 0.25f;
    expected.position_y = 6.5f;
    expected.order_in_layer = 88;
    expected.is_colorable = true;
    EXPECT_EQ(*item, expected);

    const auto tinted = SQLDatabaseWrapper::GetCosmeticItemData(101);
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->color_hue, 40.0f);
    EXPECT_EQ(tinted->color_val, 255.0f);
    EXPECT_TRUE(tinted->IsRewardItem());
    const auto noName = SQLDatabaseWrapper::GetCosmeticItemData(141);   // display_name NULL
    ASSERT_TRUE(noName);
    EXPECT_EQ(noName->GetDisplayName(), "top_cape");

    m_game.log().Clear();
    EXPECT_FALSE(SQLDatabaseWrapper::GetCosmeticItemData(9999));
    // Comparing the whole list proves that there was exactly one line. The check after it adds the
    // level, which Texts() does not carry.
    EXPECT_EQ(m_game.log().Texts(), (std::vector<std::string>{"Item 9999 data not found"}));
    EXPECT_TRUE(m_game.log().Has(engine::LogLevel::Error, "Item 9999 data not found"));
}

TEST_F(SQLDatabaseWrapperTest, AnItemByFilenameMatchesExactly)
{
    // An id of 0 stands for "no row expected". A miss by filename must also leave the log empty,
    // where a miss by id writes an error.
    struct Case { const char* filename; int32_t id; };
    const Case cases[] = {
        {"testbody", 207},
        {"TestBody", 0},          // letter case counts
        {"testbody ", 0},
        {"x' OR '1'='1", 0},      // outside text is a bound value, never SQL
        {"", 0},
    };
    for (const auto& c : cases) {
        m_game.log().Clear();
        const auto item = SQLDatabaseWrapper::GetCosmeticItemData(std::string_view(c.filename));
        EXPECT_EQ(item ? item->id : 0, c.id) << '"' << c.filename << '"';
        EXPECT_TRUE(m_game.log().Texts().empty()) << c.filename;
    }
}

TEST_F(SQLDatabaseWrapperTest, ItemsOfACategoryAndCollectionsInTheShop)
{
    // The 7 in this list is an item id. The hat category also has id 7, but items and categories
    // are numbered separately.
    EXPECT_EQ(Ids(SQLDatabaseWrapper::GetCosmeticItemsByCategory(C::hat)), (std::vector<int32_t>{7, 100, 101, 102}));
    EXPECT_TRUE(SQLDatabaseWrapper::GetCosmeticItemsByCategory(C::wing).empty());
    EXPECT_EQ(Ids(SQLDatabaseWrapper::GetAllCollectionsInShop()), (std::vector<int32_t>{3, 4, 12}));

    const auto royal = SQLDatabaseWrapper::GetCollectionData(3);
    ASSERT_TRUE(royal);
    EXPECT_EQ(royal->id, 3);
    EXPECT_EQ(royal->display_name, "Royal");
    EXPECT_EQ(royal->included_items, "102,140,141");
    EXPECT_EQ(royal->reward_ad_require, 2);
    // The items are stored as one comma-separated text, and GetIncludedItemsID turns "102,140,141"
    // into three numbers in the same order.
    EXPECT_EQ(royal->GetIncludedItemsID(), (std::vector<int32_t>{102, 140, 141}));
    EXPECT_FALSE(SQLDatabaseWrapper::GetCollectionData(99));
}

TEST_F(SQLDatabaseWrapperTest, RowsAreFreshCopies)
{
    auto first = SQLDatabaseWrapper::GetCosmeticItemData(100);
    // If the wrapper handed out a shared row, this write would show up in the second read.
    first->filename = "changed";
    EXPECT_EQ(SQLDatabaseWrapper::GetCosmeticItemData(100)->filename, "hat_red");
}

TEST_F(SQLDatabaseWrapperTest, InsertAssignsTheIdAndUpdateWritesByPrimaryKey)
{
    CosmeticItemData item;
    item.filename = "hat_new";
    item.SetDefaultValue(C::hat);
    // The insert writes the new key back into item, which is why the row read back can equal item
    // as a whole.
    ASSERT_TRUE(SQLDatabaseWrapper::AddCosmeticItemData(item));
    EXPECT_EQ(item.id, 218);   // after the highest id of the table
    EXPECT_EQ(*SQLDatabaseWrapper::GetCosmeticItemData(218), item);

    item.SetLocalPosition({1.0f, 7.25f, 0.0f});
    item.angle = 15.0f;
    EXPECT_TRUE(SQLDatabaseWrapper::UpdateData(item));
    EXPECT_EQ(*SQLDatabaseWrapper::GetCosmeticItemData(218), item);

    // An update of an id that is not in the table answers false and must not turn into an insert,
    // so 5555 is still missing afterwards.
    CosmeticItemData stranger = item;
    stranger.id = 5555;
    EXPECT_FALSE(SQLDatabaseWrapper::UpdateData(stranger));
    EXPECT_FALSE(SQLDatabaseWrapper::GetCosmeticItemData(5555));

    CosmeticCategoryData hat = *SQLDatabaseWrapper::GetCosmeticCategoryData(C::hat);
    hat.display_name = "Caps";
    EXPECT_TRUE(SQLDatabaseWrapper::UpdateData(hat));
    EXPECT_EQ(SQLDatabaseWrapper::GetCosmeticCategoryData(C::hat)->display_name, "Caps");

    // Without a primary key an update cannot tell which row it means, so it is refused with an
    // error and the stored value stays 2.
    CollectionData royal = *SQLDatabaseWrapper::GetCollectionData(3);
    royal.reward_ad_require = 0;
    m_game.log().Clear();
    EXPECT_FALSE(SQLDatabaseWrapper::UpdateData(royal));
    EXPECT_TRUE(m_game.log().Has(engine::LogLevel::Error, "Cannot update a CollectionData row: the table has no primary key"));
    EXPECT_EQ(SQLDatabaseWrapper::GetCollectionData(3)->reward_ad_require, 2);
}

TEST_F(SQLDatabaseWrapperTest, StatementsAreCompiledOncePerRun)
{
    SQLDatabaseWrapper::GetCosmeticItemData(1);
    SQLDatabaseWrapper::GetCosmeticItemData("doll");
    // Both forms of the lookup, by id and by filename, have run once by now, so their statements
    // are already in the count. If values were pasted into the SQL text, the loop's new ids and
    // names would make it grow.
    const size_t compiled = GameDatabase::Service()->Connection().cachedStatementCount();
    for (int id = 0; id < 50; ++id) {
        SQLDatabaseWrapper::GetCosmeticItemData(id == 9 ? 1 : id);
        SQLDatabaseWrapper::GetCosmeticItemData(std::to_string(id));
    }
    EXPECT_EQ(GameDatabase::Service()->Connection().cachedStatementCount(), compiled);
}

} // namespace
} // namespace game

// The catalogue's vocabulary: categories, the constant tables and the rows' own questions.
#include "engine/core/Log.h"
#include "game/catalogue/CollectionData.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticCategoryData.h"
#include "game/catalogue/CosmeticItemData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace game {
namespace {

using C = CosmeticCategories;

// The six named facial and hair decorations collapse into face_deco, which maps to itself, so
// applying the function twice changes nothing. The other categories listed are their own tab.
TEST(CosmeticCategoryData, SuperCategoryIsTheTabThatShowsTheItems)
{
    struct Case { C in; C out; };
    const Case cases[] = {
        {C::face_deco, C::face_deco},   {C::foreheadDeco, C::face_deco}, {C::eyesDeco, C::face_deco},
        {C::cheeksDeco, C::face_deco},  {C::lipDeco, C::face_deco},      {C::noseDeco, C::face_deco},
        {C::hairDeco, C::face_deco},    {C::hat, C::hat},                {C::pet, C::pet},
        {C::skin, C::skin},             {C::background, C::background},
        {Const::IntToCategory(8), Const::IntToCategory(8)},   // an unnamed value stays itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(CosmeticCategoryData::GetSuperCategory(c.in), c.out) << ToString(c.in);
}

// A value without an enumerator prints as its number, and Log::Format yields the same names for
// categories as ToString. The round trip of -12345 shows that converting from an integer neither
// clamps nor rejects an unknown id.
TEST(CosmeticCategories, MessagesNameTheMemberOrTheNumber)
{
    EXPECT_EQ(ToString(C::hair_1), "hair_1");
    EXPECT_EQ(ToString(C::foreheadDeco), "foreheadDeco");
    EXPECT_EQ(ToString(Const::IntToCategory(8)), "8");
    EXPECT_EQ(engine::Log::Format("{0} display object is null", C::noseDeco), "noseDeco display object is null");
    EXPECT_EQ(Const::CategoryToInt(Const::IntToCategory(-12345)), -12345);
}

TEST(Const, TablesHoldTheirCategoriesInTheirOwnOrder)
{
    // The sizes are fixed on purpose: adding or removing a category in one of the tables fails
    // here until the number is changed too.
    EXPECT_EQ(Const::AvailableCategoriesInGame.size(), 23u);
    EXPECT_EQ(Const::CategoryTabsInGame.size(), 17u);
    EXPECT_EQ(Const::faceDecoSubcategories.size(), 7u);
    EXPECT_EQ(Const::emptySlotItemIDs.size(), 22u);

    const auto indexIn = [](const auto& list, C c) { return std::find(list.begin(), list.end(), c) - list.begin(); };
    // coat stands before tshirt among the doll's slots, after dress among the tabs.
    EXPECT_LT(indexIn(Const::AvailableCategoriesInGame, C::coat), indexIn(Const::AvailableCategoriesInGame, C::tshirt));
    EXPECT_GT(indexIn(Const::CategoryTabsInGame, C::coat), indexIn(Const::CategoryTabsInGame, C::dress));
    EXPECT_EQ(Const::AvailableCategoriesInGame.front(), C::skin);
    EXPECT_EQ(Const::AvailableCategoriesInGame.back(), C::hairDeco);
    EXPECT_EQ(Const::CategoryTabsInGame.back(), C::wing);

    struct Case { C category; int id; };
    // Empty-slot ids are not unique: noseDeco and hairDeco both use 5, so an id alone cannot be
    // turned back into its category.
    const Case slots[] = {{C::brows, 2}, {C::hat, 7}, {C::hair_1, 8}, {C::purse, 17}, {C::noseDeco, 5}, {C::hairDeco, 5}};
    for (const auto& c : slots) EXPECT_EQ(Const::emptySlotItemIDs.at(c.category), c.id) << ToString(c.category);
    // These categories have no empty-slot item, so at() would throw for them; code handling an
    // arbitrary category has to ask contains() first.
    for (C none : {C::skin, C::background, C::pet, C::effect})
        EXPECT_FALSE(Const::emptySlotItemIDs.contains(none)) << ToString(none);
}

// Only the first character counts. "10_hat" and "hat_0" contain a zero further on and are ordinary
// items, "0abc" needs no underscore to qualify, and an empty name is not an empty slot.
TEST(CosmeticItemData, EmptySlotIsAFilenameBeginningWithTheDigitZero)
{
    struct Case { const char* name; bool empty; };
    const Case cases[] = {
        {"0", true}, {"0_hat", true}, {"0abc", true}, {"10_hat", false}, {"hat_0", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CosmeticItemData::IsEmptySlot(c.name), c.empty) << '"' << c.name << '"';
}

// An empty display_name counts as missing, so the filename is shown until a real name is set.
TEST(CosmeticItemData, DisplayNameFallsBackToTheFilename)
{
    CosmeticItemData item;
    item.filename = "hat_red";
    EXPECT_EQ(item.GetDisplayName(), "hat_red");
    item.display_name = "Red Hat";
    EXPECT_EQ(item.GetDisplayName(), "Red Hat");
}

TEST(CosmeticItemData, TintAndOwnershipQuestions)
{
    // One non-zero component is enough. The row (0, 0, 1) is nearly black but still counts as
    // tinted, which lets a dark tint be told apart from no tint.
    struct Case { const char* why; float h, s, v; bool tinted; };
    const Case cases[] = {
        {"all three 0: untinted", 0, 0, 0, false},
        {"only value 1: tinted", 0, 0, 1, true},
        {"only hue: tinted", 12, 0, 0, true},
    };
    for (const auto& c : cases) {
        CosmeticItemData item;
        item.color_hue = c.h;
        item.color_sat = c.s;
        item.color_val = c.v;
        EXPECT_EQ(item.HasCustomColor(), c.tinted) << c.why;
    }
    CosmeticItemData red;
    // Saturation and value run from 0 to 255. With hue 0, 255 / 255 gives 1 for both, which is
    // pure red (1, 0, 0). The channels are compared with a tolerance because they come from a
    // floating-point conversion, while alpha is exactly 1.
    red.color_sat = 255;
    red.color_val = 255;
    const engine::Color color = red.GetColor();
    EXPECT_NEAR(color.r, 1.0f, 1e-5f);
    EXPECT_NEAR(color.g, 0.0f, 1e-5f);
    EXPECT_NEAR(color.b, 0.0f, 1e-5f);
    EXPECT_EQ(color.a, 1.0f);

    CosmeticItemData item;
    // A new item starts in the free collection, so it is free until collection_id changes.
    EXPECT_TRUE(item.IsFreeItem());
    item.collection_id = Const::REWARD_COLLECTION_ID;
    EXPECT_TRUE(item.IsRewardItem());
    EXPECT_FALSE(item.IsFreeItem());
    // The position is stored as x and y only; the 9 given for z is discarded.
    item.SetLocalPosition({1.5f, -2.0f, 9.0f});
    EXPECT_EQ(item.GetLocalPosition(), (engine::Vec2{1.5f, -2.0f}));
    // The category is kept as its integer, 65 for noseDeco, and converted back on reading.
    item.SetItemCategory(C::noseDeco);
    EXPECT_EQ(item.category_id, 65);
    EXPECT_EQ(item.GetItemCategory(), C::noseDeco);
}

TEST(CosmeticItemData, DefaultValuesForAuthoring)
{
    struct Case { C category; bool colourable; float y; };
    const Case cases[] = {
        {C::hair_2, true, 5.5f}, {C::hair_1, true, 5.5f}, {C::brows, false, 5.5f},
        {C::hat, false, 5.5f},   {C::coat, false, 0.0f},  {C::skin, false, 0.0f},
    };
    for (const auto& c : cases) {
        CosmeticItemData item;
        item.filename = "new";
        item.SetDefaultValue(c.category);
        // The expected row starts from the defaults and changes only the listed fields, so the
        // whole-row comparison also catches SetDefaultValue touching something else. The filename
        // set beforehand must survive. Both hair categories are colourable at height 5.5, brows
        // and hat share the height without the colour, and coat and skin stay at 0.
        CosmeticItemData expected;
        expected.filename = "new";
        expected.category_id = Const::CategoryToInt(c.category);
        expected.is_colorable = c.colourable;
        expected.position_y = c.y;
        expected.show_priority = 100.0f;
        EXPECT_EQ(item, expected) << ToString(c.category);
    }
}

TEST(CollectionData, OnlyIdsAboveTwoAreInTheShop)
{
    struct Case { int id; bool inShop; };
    // The border lies between 2 and 3. The negative id makes sure that the test is a signed
    // comparison.
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {12, true}, {-1, false}};
    for (const auto& c : cases) EXPECT_EQ(CollectionData::IsCollectionInShop(c.id), c.inShop) << c.id;
}

// Captures log lines so that the parse errors can be counted. GoogleTest builds a new fixture
// object for each test, so each begins with its own empty sink.
class IncludedItemsParse : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(m_log);
    }
    void TearDown() override
    {
        // The log outlives the fixture, so the sink is taken out again and stderr output is
        // switched back on for the tests that follow.
        engine::Log::RemoveSink(m_log);
        engine::Log::SetStderrEnabled(true);
    }
    std::shared_ptr<engine::CaptureLogSink> m_log = std::make_shared<engine::CaptureLogSink>();
};

TEST_F(IncludedItemsParse, KeepsOrderAndDuplicatesAndSkipsMalformedPieces)
{
    // A bad piece costs one error and is left out, while the good pieces around it are kept:
    // "140,,141" splits into "140", "" and "141", giving two ids and one error. A wholly empty
    // text is different and counts as an empty list without an error. 99999999999 is rejected
    // rather than wrapped, as the largest 32-bit signed value is 2147483647.
    struct Case { const char* text; std::vector<int32_t> ids; size_t errors; };
    const Case cases[] = {
        {"5,5,7", {5, 5, 7}, 0},
        {"140,141,142", {140, 141, 142}, 0},
        {"", {}, 0},                       // the free and reward rows list nothing
        {"-3", {-3}, 0},
        {" 4 , 5", {4, 5}, 0},             // blanks around a number are tolerated
        {"140,,141", {140, 141}, 1},       // a doubled comma
        {"1,2,", {1, 2}, 1},               // a trailing comma
        {"x,7", {7}, 1},
        {"99999999999", {}, 1},            // beyond 32 bits
        {"1.5", {}, 1},
    };
    for (const auto& c : cases) {
        // Clearing the sink makes the error count belong to this case alone. The collection is new
        // each time as well, because a parsed list is cached in its object.
        m_log->Clear();
        CollectionData collection;
        collection.id = 9;
        collection.included_items = c.text;
        EXPECT_EQ(collection.GetIncludedItemsID(), c.ids) << '"' << c.text << '"';
        EXPECT_EQ(m_log->CountContaining("Collection 9 has a malformed included_items entry"), c.errors)
            << '"' << c.text << '"';
    }
    CollectionData trailing;
    trailing.id = 12;
    // Has two bad pieces. The entry checked below is for the first, showing that the message
    // quotes both the piece, here empty, and the full text it came from.
    trailing.included_items = "140,,x";
    trailing.GetIncludedItemsID();
    EXPECT_TRUE(m_log->Has(engine::LogLevel::Error,
                           "Collection 12 has a malformed included_items entry \"\" in \"140,,x\"; skipped it"));
}

TEST_F(IncludedItemsParse, IsParsedOnceAndCached)
{
    CollectionData collection;
    collection.included_items = "1,2";
    // Held by reference so that the addresses can be compared: a second call must return the very
    // same vector, not an equal copy. Changing included_items after the first read therefore has
    // no effect, and "1,2" stays in force although the text now says "3".
    const std::vector<int32_t>& first = collection.GetIncludedItemsID();
    collection.included_items = "3";
    EXPECT_EQ(&collection.GetIncludedItemsID(), &first);
    EXPECT_EQ(collection.GetIncludedItemsID(), (std::vector<int32_t>{1, 2}));
}

} // namespace
} // namespace game

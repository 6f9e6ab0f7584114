// The inventory panel's set-up over the real catalogue: tabs and pages in order, the first page selected,
// items by priority in the query's order, the face-decoration page category by category, the debug test
// body, and the rows and lists that do not fit.
#include "InventoryWorld.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticCategoryData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace inventory_test {
namespace {

using game::Const;
using game::InventoryDisplayControl;
using game::InventoryItem;
using game::InventoryTab;

bool PageShown(const InventoryDisplayControl& panel, CosmeticCategories category)
{
    auto it = panel.inventoryTabs.find(category);
    return it != panel.inventoryTabs.end() && it->second && it->second->gameObject()->activeSelf();
}

/// The item ids of a page, in display order.
std::vector<int> PageIds(const InventoryDisplayControl& panel, CosmeticCategories category)
{
    std::vector<int> ids;
    for (auto& cell : panel.inventoryTabs.at(category)->orderedItems()) ids.push_back(cell->itemData().id);
    return ids;
}

/// What the panel should list for a category: the query's rows, stably ordered by priority, without the test
/// body (only debug mode shows it, as the skin page's last cell).
std::vector<int> Expected(CosmeticCategories category)
{
    auto rows = game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(category);
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.show_priority < b.show_priority; });
    std::vector<int> ids;
    for (auto& r : rows)
        if (r.id != Const::TEST_DOLL_BODY_ID) ids.push_back(r.id);
    return ids;
}

TEST(InventoryPanelSetup, TheDressRoomListsGiveSeventeenTabsInOrderAndTheShowroomTwo)
{
    struct Case {
        const char* why;
        HostArgs args;
        std::vector<CosmeticCategories> order;
    };
    const Case cases[] = {
        {"dress room", DressRoomLists(), {Const::CategoryTabsInGame.begin(), Const::CategoryTabsInGame.end()}},
        {"showroom", ShowroomLists(), {C::background, C::effect}},
    };
    for (const Case& c : cases) {
        InventoryWorld world;
        InventoryDisplayControl& panel = world.OpenHost(c.args);
        ASSERT_EQ(panel.inventoryTabButtons.size(), c.order.size()) << c.why;
        ASSERT_EQ(panel.inventoryTabs.size(), c.order.size()) << c.why;
        // Buttons sit in the strip in tab order, and button k belongs to page k.
        auto& menu = *panel.switchTabMenu;
        ASSERT_EQ(menu.TabButtons().size(), c.order.size()) << c.why;
        for (size_t k = 0; k < c.order.size(); ++k) {
            game::InventoryTabButton* button = panel.inventoryTabButtons.at(c.order[k]).Get();
            EXPECT_EQ(button->category(), c.order[k]) << c.why << " tab " << k;
            EXPECT_EQ(button->gameObject()->GetSiblingIndex(), static_cast<int>(k)) << c.why << " tab " << k;
            EXPECT_EQ(menu.TabButtons()[k].Get(), button->switchTabButton.Get()) << c.why << " tab " << k;
            EXPECT_EQ(menu.TabObjects()[k].Get(), panel.inventoryTabs.at(c.order[k])->gameObject()) << c.why << " page " << k;
            EXPECT_EQ(button->switchTabButton->isOn(), k == 0) << c.why << " tab " << k;
            EXPECT_EQ(PageShown(panel, c.order[k]), k == 0) << c.why << " page " << k;
        }
        EXPECT_EQ(panel.CurrentCategory(), c.order[0]) << c.why << ": the first page is selected";
        EXPECT_FALSE(world.log().Has(engine::LogLevel::Error, "Thumbnail not found")) << c.why;
    }
}

TEST(InventoryPanelSetup, EveryPageListsItsCategoriesByPriorityAndTheFacePageOneCategoryAfterAnother)
{
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    for (CosmeticCategories tab : Const::CategoryTabsInGame) {
        if (tab == C::face_deco) continue;
        EXPECT_EQ(PageIds(panel, tab), Expected(tab)) << game::ToString(tab);
    }
    std::vector<int> face;
    for (CosmeticCategories sub : Const::faceDecoSubcategories) {
        const std::vector<int> ids = Expected(sub);
        face.insert(face.end(), ids.begin(), ids.end());
    }
    EXPECT_EQ(PageIds(panel, C::face_deco), face) << "face_deco, then 61 to 66, each by priority";
}

TEST(InventoryPanelSetup, EqualPrioritiesKeepTheQueryOrder)
{
    // Every brow at one priority, and two hats tied in the middle of the list.
    WorldOptions options;
    options.catalogueSql = "UPDATE CosmeticItemData SET show_priority = 7 WHERE category_id = 2;"
                           "UPDATE CosmeticItemData SET show_priority = 3 WHERE id IN (158, 160);";
    InventoryWorld world(options);
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    std::vector<int> brows;
    for (auto& row : game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(C::brows)) brows.push_back(row.id);
    EXPECT_EQ(PageIds(panel, C::brows), brows) << "all tied: exactly the query's order";
    EXPECT_EQ(PageIds(panel, C::hat), Expected(C::hat));
}

TEST(InventoryPanelSetup, DebugModeAppendsTheTestBodyToTheSkinPageUnlessItsRowIsMissing)
{
    // The test body filed under no tab: debug mode adds it to the skin page, in memory only.
    const std::string hideBody = "UPDATE CosmeticItemData SET category_id = 0 WHERE id = 207;";
    struct Case {
        const char* why;
        bool debug;
        std::string sql;
        bool bodyAtEnd;
        bool missingLogged;
    };
    const Case cases[] = {
        {"debug mode: appended after the others", true, hideBody, true, false},
        {"not in debug mode: not there", false, hideBody, false, false},
        {"debug mode without row 207: no extra cell", true, "DELETE FROM CosmeticItemData WHERE id = 207;", false, true},
    };
    for (const Case& c : cases) {
        WorldOptions options;
        options.debugMode = c.debug;
        options.catalogueSql = c.sql;
        InventoryWorld world(options);
        InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
        std::vector<int> expected = Expected(C::skin);
        if (c.bodyAtEnd) expected.push_back(Const::TEST_DOLL_BODY_ID);
        EXPECT_EQ(PageIds(panel, C::skin), expected) << c.why;
        EXPECT_EQ(world.log().Has(engine::LogLevel::Error, "Item 207 data not found"), c.missingLogged) << c.why;
        if (c.bodyAtEnd) {
            EXPECT_EQ(Cell(panel, Const::TEST_DOLL_BODY_ID)->itemData().category_id, 1) << "filed under skin in memory";
            EXPECT_EQ(game::SQLDatabaseWrapper::GetCosmeticItemData(Const::TEST_DOLL_BODY_ID)->category_id, 0)
                << "the catalogue is not written";
        }
    }
    // The starter catalogue files the test body under skin already: debug mode shows it once, last; normal
    // play never shows it.
    for (bool debug : {true, false}) {
        WorldOptions options;
        options.debugMode = debug;
        InventoryWorld world(options);
        InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
        const std::vector<int> ids = PageIds(panel, C::skin);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), Const::TEST_DOLL_BODY_ID), debug ? 1 : 0) << debug;
        if (debug) {
            EXPECT_EQ(ids.back(), Const::TEST_DOLL_BODY_ID);
        }
    }
}

TEST(InventoryPanelSetup, ListsThatDoNotFitAreLoggedAndSkipped)
{
    InventoryWorld world;
    HostArgs args;
    args.tabs = {C::hat, C::hat, C::shoe};                  // hat twice
    args.categories = {C::hat, C::eyesDeco, C::shoe};       // eyesDeco's page (face_deco) is not made
    InventoryDisplayControl& panel = world.OpenHost(args);
    EXPECT_EQ(panel.inventoryTabs.size(), 2u);
    EXPECT_EQ(PageIds(panel, C::hat), Expected(C::hat));
    EXPECT_EQ(PageIds(panel, C::shoe), Expected(C::shoe)) << "the categories after the bad one still load";
    EXPECT_EQ(world.log().CountContaining("Inventory tab hat is asked for twice"), 1u);
    EXPECT_EQ(world.log().CountContaining("Category eyesDeco has no inventory page"), 1u);
}

TEST(InventoryPanelSetup, AMissingCategoryRowGivesATabWithItsOwnNameAndCellsThatStillWork)
{
    WorldOptions options;
    options.catalogueSql = "DELETE FROM CosmeticCategoryData WHERE id = 7;";   // hats
    InventoryWorld world(options);
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    game::InventoryTabButton* tab = panel.inventoryTabButtons.at(C::hat).Get();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->textName->text, "hat");
    EXPECT_EQ(tab->icon->sprite, world.app().resources().LoadSprite("UI/placeholder")) << "the placeholder, not a blank square";

    // A hat cell has no thumbnail now (its category row holds the atlas path), but still works.
    const game::CosmeticItemData crown = Item(163);   // a reward hat
    InventoryItem* cell = Cell(panel, crown.id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(world.log().Has(engine::LogLevel::Error, "Thumbnail not found hat_crown"));
    EXPECT_NE(cell->icon->sprite, nullptr) << "the placeholder stands in";
    EXPECT_TRUE(cell->isAdBadgeShown()) << "a missing picture never hides the state";
    ShowCell(world, panel, *cell);
    world.Tap(cell);
    EXPECT_NE(world.WaitForTop("BuyItemPopup"), nullptr) << "the cell still taps";
}

} // namespace
} // namespace inventory_test

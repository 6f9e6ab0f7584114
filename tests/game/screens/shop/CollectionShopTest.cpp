// The collection shop over the real catalogue and the ads SDK's scriptable double: what it lists and
// selects, a collection unlocked ad by ad, closing it, and the counts stored across runs.
#include "ShopTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/shop/BuyCollectionPopupController.h"
#include "sdk/ads/AdSize.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace shop_test {
namespace {

using engine::LogLevel;
using game::User;

// Catalogue ids, with the figures the expected labels, pips and spoken names are built from. A
// changed row in the catalogue means changed expectations here.
constexpr int SWEET_LOLITA = 3;   // 3 ads, 10 items
constexpr int WINTER = 4;         // 4 ads
constexpr int BEACH = 5;          // 2 ads
constexpr int STARRY = 7;         // 3 ads
constexpr int CANDY = 8;          // 2 ads

TEST(CollectionShop, ListsTheCollectionsOnSaleInQueryOrderAndSelectsTheFirstOrThePreselection)
{
    InventoryWorld world;
    std::vector<int> onSale;
    // The expected list comes from the database query itself rather than from fixed ids, so the
    // test checks that the shop keeps the query's order whatever is on sale. The cases below use
    // its first element, so at least one collection must be on sale.
    for (auto& c : game::SQLDatabaseWrapper::GetAllCollectionsInShop()) onSale.push_back(c.id);
    struct Case {
        const char* why;
        int preselect;
        int selected;
    };
    // An id that cannot be selected falls back to the first entry instead of leaving nothing
    // selected: that goes for -1, for 99, which is not listed, and for 2, which lies below the
    // first listed id, 3.
    const Case cases[] = {
        {"no preselection", -1, onSale.front()},
        {"collection 7", STARRY, STARRY},
        {"an unknown id is ignored", 99, onSale.front()},
        {"a pseudo-collection is never listed", 2, onSale.front()},
    };
    for (const Case& c : cases) {
        CollectionShopController* shop = OpenShop(world, c.preselect);
        ASSERT_NE(shop, nullptr) << c.why;
        EXPECT_EQ(ListedIds(*shop), onSale) << c.why;
        for (int id : ListedIds(*shop)) EXPECT_GE(id, 3) << c.why;
        EXPECT_EQ(SelectedId(*shop), c.selected) << c.why;
        EXPECT_EQ(shop->setDisplay->collectionData().id, c.selected) << c.why << ": the detail panel shows it";
        // Counted as well as compared entry by entry, so the test also fails if the expected id
        // has no entry in the list and nothing looks selected.
        int selectedLooks = 0;
        for (auto& [id, entry] : shop->createdShopItems) {
            EXPECT_EQ(entry->isSelected(), id == c.selected) << c.why << " entry " << id;
            EXPECT_EQ(entry->coverUnselected->gameObject()->activeSelf(), id != c.selected) << c.why << " entry " << id;
            EXPECT_TRUE(entry->isLockShown()) << c.why << ": a first start owns no collection";
            selectedLooks += entry->isSelected();
        }
        EXPECT_EQ(selectedLooks, 1) << c.why;
        // The cases share one world, so each shop is closed and the stack given time to fall back
        // to depth 1 before the next one opens.
        Kiln::View::Manager::Close();
        ASSERT_TRUE(world.WaitForDepth(1)) << c.why;
    }
    // The counts are still an empty object after four openings: reading a count must not create an
    // entry of zero.
    EXPECT_EQ(world.StoredDocument()->at("collectionUnlockCount"), nlohmann::json::object())
        << "looking at the shop stores nothing";
}

TEST(CollectionShop, AThreeAdCollectionCountsDownAndUnlocksWithItsItemsPopupAndEvents)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, SWEET_LOLITA);
    CollectionSetDisplay& display = *shop->setDisplay;
    const CollectionData sweet = Collection(SWEET_LOLITA);
    // The steps below are written for exactly three ads: two that only lower the label and a third
    // that unlocks. If the catalogue changes, this stops the test here with a clear cause.
    ASSERT_EQ(sweet.reward_ad_require, 3);
    EXPECT_EQ(VisibleLabel(display), "Watch 3 ads");
    for (auto& cell : display.m_ItemDisplays) EXPECT_TRUE(cell->isLockShown());

    const char* labels[] = {"Watch 2 ads", "Watch 1 ads"};
    for (const char* expected : labels) {
        // Events pile up from ad to ad, so they are cleared each round and the comparison below
        // sees one ad's events only.
        world.ClearEvents();
        WatchAd(world, *shop);
        EXPECT_EQ(VisibleLabel(display), expected);
        EXPECT_EQ(world.EventNames(), std::vector<std::string>{"Shop_UnlockCollection_WatchReward_Success"});
        EXPECT_FALSE(OwnsAll(sweet));
    }
    int filled = 0;
    // A pip counts only if it is active and shows the filled sprite, so hidden pips beyond the
    // requirement and empty ones are left out: two ads watched of three give 2.
    for (auto& pip : display.pips) filled += pip->gameObject()->activeSelf() && pip->sprite == display.pipFilled;
    EXPECT_EQ(filled, 2) << "one filled pip per ad watched";

    world.ClearEvents();
    WatchAd(world, *shop);
    using Events = std::vector<std::pair<std::string, std::string>>;
    // The order is part of the check: the unlock reports Complete before the same ad's success
    // event. The second value of each pair is the collection's id as text.
    EXPECT_EQ(world.Events(), (Events{{"Shop_UnlockCollection_Complete", "3"}, {"Shop_UnlockCollection_WatchReward_Success", "3"}}));
    EXPECT_TRUE(OwnsAll(sweet));
    EXPECT_TRUE(StoredOwnsAll(world, sweet)) << "the items are stored";
    EXPECT_EQ(world.StoredCount(SWEET_LOLITA), 3);
    EXPECT_FALSE(display.adUnlockButton->gameObject()->activeSelf());
    EXPECT_TRUE(display.wearButton->gameObject()->activeSelf());
    EXPECT_EQ(VisibleLabel(display), "") << "no count beside the wear button";
    // No new selection is made in between, so the unlock itself has to refresh the detail cells,
    // and likewise the lock on the list entry.
    for (auto& cell : display.m_ItemDisplays) EXPECT_FALSE(cell->isLockShown()) << "the detail cells are unlocked at once";
    EXPECT_FALSE(shop->createdShopItems.at(SWEET_LOLITA)->isLockShown());

    // The popup opens over the shop some frames later, hence the wait. It only informs, so it
    // shows the OK button and hides the No button.
    auto* popup = world.WaitForTop<game::BuyCollectionPopupController>(BUY_COLLECTION_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_Text->text, "You've received a new collection!");
    EXPECT_TRUE(popup->m_OkButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_NoButton->gameObject()->activeSelf());
    world.Tap(popup->m_OkButton.Get());
    // The wear button lies under the popup, so the shop must be on top again before the tap below
    // can reach it.
    ASSERT_NE(world.WaitForTop<CollectionShopController>(SHOP), nullptr);

    // Wearing closes the shop.
    world.Tap(display.wearButton.Get());
    EXPECT_TRUE(world.WaitForDepth(1));
}

TEST(CollectionShop, AnEntrySaysItsLockAndTheVideosWatchedAsEachAdCounts)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, BEACH);
    const std::string beach = Collection(BEACH).display_name;
    const std::string sweet = Collection(SWEET_LOLITA).display_name;
    // Looks the entry up afresh for each call and reads the label stored on its object, so a label
    // not updated after an ad is caught. Further down it is compared with the name the entry works
    // out itself.
    const auto spoken = [&](int id) { return engine::AccessibleLabel::Of(shop->createdShopItems.at(id)->gameObject()); };
    EXPECT_EQ(spoken(SWEET_LOLITA), sweet + ", locked, 0 of 3 videos") << "an entry not selected";

    // Indexed by the number of ads watched: at 0 and 1 the name carries the lock and "n of 2
    // videos"; at 2 the collection is unlocked and both parts drop out, leaving only ", selected".
    const char* after[] = {", locked, 0 of 2 videos, selected", ", locked, 1 of 2 videos, selected", ", selected"};
    for (int watched = 0; watched < 3; ++watched) {
        // The first round watches nothing, so the name is also checked as it stands when the shop
        // has just opened.
        if (watched > 0) WatchAd(world, *shop);
        EXPECT_EQ(spoken(BEACH), beach + after[watched]) << watched << " ads watched";
        EXPECT_EQ(shop->createdShopItems.at(BEACH)->AccessibleName(), spoken(BEACH));
    }
}

TEST(CollectionShop, CountsSurviveLeavingAndARestart)
{
    // Lives outside the inner block so that the stored text survives the first world, which must
    // be gone before the second starts.
    std::string prefs;
    {
        InventoryWorld world;
        CollectionShopController* shop = OpenShop(world, STARRY);
        WatchAd(world, *shop);
        WatchAd(world, *shop);
        EXPECT_EQ(VisibleLabel(*shop->setDisplay), "Watch 1 ads");
        Kiln::View::Manager::Close();
        ASSERT_TRUE(world.WaitForDepth(1));
        // The earlier shop was closed, so the pointer is replaced by the new one before it is used
        // again. The label must come from the count and not from the old screen.
        shop = OpenShop(world, STARRY);
        EXPECT_EQ(VisibleLabel(*shop->setDisplay), "Watch 1 ads") << "coming back later";
        // Taken while the world still exists, as the file is read through it.
        prefs = world.PrefsFileText();
    }
    WorldOptions next;
    next.prefsFile = prefs;   // the next start reads what this one stored
    InventoryWorld world(next);
    CollectionShopController* shop = OpenShop(world, STARRY);
    // Two of Starry's three ads were stored, so 3 - 2 = 1 is left after the restart.
    EXPECT_EQ(shop->setDisplay->unlockCountLeft(), 1);
    EXPECT_EQ(VisibleLabel(*shop->setDisplay), "Watch 1 ads");
}

TEST(CollectionShop, ClosingAfterAnUnlockRefreshesTheOpenersPanelAndWithoutOneTellsItNothing)
{
    WorldOptions options;
    // Lowers the requirement to one ad, so a single WatchAd below is the unlocking one.
    options.catalogueSql = "UPDATE CollectionData SET reward_ad_require = 1 WHERE id = 8;";
    InventoryWorld world(options);
    game::InventoryDisplayControl& panel = world.OpenHost(inventory_test::DressRoomLists());
    const CollectionData candy = Collection(CANDY);
    const int firstItem = candy.GetIncludedItemsID().front();

    // Without an unlock the opener hears nothing.
    auto counter = std::make_shared<CloseCounter>();
    // Opens and closes the shop without an ad. The counter must stay at 0, since a close with
    // nothing new gives the opener no reason to refresh.
    OpenShop(world, CANDY, counter);
    Kiln::View::Manager::Close();
    ASSERT_TRUE(world.WaitForDepth(1));
    EXPECT_EQ(counter->raised, 0);

    // The panel's own shop, after an unlock.
    panel.OpenShop(CANDY);
    auto* shop = world.WaitForTop<CollectionShopController>(SHOP);
    ASSERT_NE(shop, nullptr);
    world.input.Frame();
    EXPECT_EQ(SelectedId(*shop), CANDY);
    WatchAd(world, *shop);
    ASSERT_TRUE(shop->hasUnlockedNewItem);
    // The cell is still locked although the item is already owned. This shows that the unlocked
    // cells checked at the end come from the close and not from an earlier refresh.
    EXPECT_TRUE(inventory_test::Cell(panel, firstItem)->isLockShown()) << "the panel refreshes when the shop closes";
    // The popup is on top and would take the back key, so it is dismissed first.
    world.Tap(world.WaitForTop<game::BuyCollectionPopupController>(BUY_COLLECTION_POPUP)->m_OkButton.Get());
    ASSERT_NE(world.WaitForTop<CollectionShopController>(SHOP), nullptr);
    world.input.PressKey(engine::Key::Escape);   // the back key closes the shop
    ASSERT_TRUE(world.WaitForDepth(1));
    for (int id : candy.GetIncludedItemsID())
        if (game::InventoryItem* cell = inventory_test::Cell(panel, id)) {
            EXPECT_FALSE(cell->isLockShown()) << "item " << id;
        }
}

TEST(CollectionShop, ACancelledOrFailedAdLogsTheFalseEventAndLeavesTheCount)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, BEACH);
    // Both answers run in the same world and shop, so the second also shows that a cancelled ad
    // does not block the next request.
    for (RewardAnswer answer : {RewardAnswer::Canceled, RewardAnswer::LoadFailed}) {
        world.ClearEvents();
        WatchAd(world, *shop, answer);
        using Events = std::vector<std::pair<std::string, std::string>>;
        const Events events = world.Events();
        ASSERT_FALSE(events.empty());
        // Only the first event is compared, because other events may follow it.
        EXPECT_EQ(events.front(), (std::pair<std::string, std::string>{"Shop_UnlockCollection_WatchReward_False", "5"}));
        EXPECT_EQ(game::CollectionUnlocks::WatchedCount(BEACH), 0);
        EXPECT_EQ(VisibleLabel(*shop->setDisplay), "Watch 2 ads");
        // The failed load's error dialog is the ads layer's; close it to go on.
        if (world.TopName() == "Popup") {
            Kiln::View::Manager::Close();
            // Depth 2 is the host with the shop on it, the state the next round needs.
            world.WaitForDepth(2);
        }
    }
}

TEST(CollectionShop, MoreItemsThanCellsShowsOnlyAsManyAsThereAreCells)
{
    WorldOptions options;
    // Twelve ids for ten cells: the first ten fill them in order, and 30 and 101 are left without
    // a cell.
    options.catalogueSql = "UPDATE CollectionData SET included_items = '48,59,70,86,98,138,151,165,178,195,30,101' WHERE id = 3;";
    InventoryWorld world(options);
    CollectionShopController* shop = OpenShop(world, SWEET_LOLITA);
    const auto& cells = shop->setDisplay->m_ItemDisplays;
    ASSERT_EQ(cells.size(), 10u);
    const std::vector<int> ids = Collection(SWEET_LOLITA).GetIncludedItemsID();
    // Runs over the cells and not the ids, so the index ends at 9 and stays within the twelve ids.
    for (size_t k = 0; k < cells.size(); ++k) {
        EXPECT_TRUE(cells[k]->gameObject()->activeSelf()) << "cell " << k;
        EXPECT_EQ(cells[k]->itemData().id, ids[k]) << "cell " << k;
    }
    // A smaller collection hides the cells it does not need.
    Select(world, *shop, BEACH);
    int shown = 0;
    for (auto& cell : cells) shown += cell->gameObject()->activeSelf();
    // Cells filled by the larger collection have to be switched off again, or old items would
    // stand beside Beach's own. This works as long as Beach has no more items than there are
    // cells.
    EXPECT_EQ(shown, static_cast<int>(Collection(BEACH).GetIncludedItemsID().size()));
}

TEST(CollectionShop, TheDetailCellsAreNotTappable)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, SWEET_LOLITA);
    game::InventoryItem* cell = shop->setDisplay->m_ItemDisplays.front().Get();
    int taps = 0;
    cell->onClick.Subscribe([&taps](engine::Object*, const game::CosmeticItemData&) { ++taps; }).Release();
    world.Tap(cell);
    // Extra frames let a click that is handled late still be counted before the zero is checked.
    world.t.Frames(10);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(cell->button->isActiveAndEnabled()) << "no hover look either";
    EXPECT_EQ(InventoryWorld::TopName(), SHOP);
}

TEST(CollectionShop, TheCloseButtonStandsClearOfTheTopBannerAndThePanelInsideTheScreen)
{
    // The dress room shows its banner at the top while the shop is open: a close button under it could
    // not be tapped. The game's window, and a phone's 9:16 at a larger size.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        WorldOptions options;
        options.width = width;
        options.height = height;
        InventoryWorld world(options);
        ASSERT_NE(OpenShop(world), nullptr);
        // While the animation runs the panel is not yet in its final place, and the rectangles
        // read below would be those of a passing position.
        world.t.Frames(30);   // the panel's show animation has ended
        engine::GameObject* close = engine::GameObject::Find("CloseButton");
        // The panel is reached as the close button's parent. If the button is not found the
        // pointer stays null, so the assertion below covers both.
        engine::GameObject* panel = close ? &close->transform().parent()->gameObject() : nullptr;
        ASSERT_NE(panel, nullptr);
        const engine::Rect button = close->GetComponent<engine::RectTransform>()->frameScreenRect();
        const engine::Rect frame = panel->GetComponent<engine::RectTransform>()->frameScreenRect();
        // Asked for after the world is created, so that the size is worked out for this round's
        // screen.
        const auto banner = sdk::ads::AdSize::CurrentOrientationAnchoredAdaptive(sdk::ads::AdSize::FULL_WIDTH);
        // Screen y grows upwards, so the banner's lower edge is the height less the banner's. With
        // a banner of 60 pixels on a screen 960 high that is 900, and the button's top may reach
        // 900 but not pass it.
        const float bannerBottom = static_cast<float>(height - banner.HeightInPixels());
        EXPECT_LE(button.yMax(), bannerBottom) << "the close button's top is under the banner";
        EXPECT_GE(frame.y, 0.0f) << "the panel's foot is off the screen";
    }
}

TEST(CollectionShop, WithNothingOnSaleItSaysSo)
{
    WorldOptions options;
    // Rows with ids below 3 stay in the table, so the shop has to be empty because nothing is on
    // sale, not because the table is.
    options.catalogueSql = "DELETE FROM CollectionData WHERE id >= 3;";
    InventoryWorld world(options);
    CollectionShopController* shop = OpenShop(world);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->createdShopItems.empty());
    EXPECT_TRUE(shop->emptyNotice->activeInHierarchy());
    EXPECT_FALSE(shop->detailArea->activeSelf());
    // With no entry to select and the detail area hidden, the back key must still lead out of the
    // shop.
    world.input.PressKey(engine::Key::Escape);
    EXPECT_TRUE(world.WaitForDepth(1));
}

} // namespace
} // namespace shop_test

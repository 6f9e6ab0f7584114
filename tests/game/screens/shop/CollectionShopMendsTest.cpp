// The shop's promises beyond the plain road: one ad counts once (double taps, repeated and stray answers),
// an answer counts for the collection it was asked for, an unlocked collection always owns its items (no ads
// asked, a count stored without its items), no stale count on screen, grants that outlive the shop, failed
// writes, and catalogue rows that do not fit. Ends with a seeded random sequence of answers.
#include "ShopTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/savedata/SaveDocument.h"
#include "game/screens/shop/BuyCollectionPopupController.h"

#include <gtest/gtest.h>

#include <random>

namespace shop_test {
namespace {

using engine::LogLevel;
using Format = sdk::ads::ScriptedMobileAds::Format;
using game::User;

// Ids of rows in the real catalogue. The tests rely on the ad counts noted beside them, as in the
// label "Watch 4 ads", so a catalogue change has to be carried over here. Some tests also write
// the ids as literals in SQL, stored keys and log texts.
constexpr int SWEET_LOLITA = 3;   // 3 ads
constexpr int WINTER = 4;         // 4 ads
constexpr int BEACH = 5;          // 2 ads
constexpr int CANDY = 8;          // 2 ads

/// Plays the loaded video to its end through the SDK's events (the ads manager then answers true).
void FinishVideo(InventoryWorld& world, int load)
{
    // The order follows a real showing: the load completes, a few frames let the video start, then
    // completed, rewarded and closed are raised, with the reward before the close. The last second
    // gives the answer time to travel back to whoever asked.
    world.ads->Complete(load);
    world.t.Frames(3);
    auto& video = world.ads->video();
    video.OnAdCompleted.Raise();
    video.OnAdRewarded.Raise(sdk::ads::AdReward{});
    video.OnAdClosed.Raise();
    world.t.AdvanceSeconds(1.0);
}

/// Requests an ad for the shown collection and holds it; returns the load's id.
int RequestAndHold(InventoryWorld& world, CollectionSetDisplay& display)
{
    // Loads() keeps earlier requests too, so the wait is for the list to grow beyond its present
    // size, not for it to be non-empty. EXPECT is used because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    const size_t before = world.ads->Loads().size();
    display.OnUnlockButtonClick();
    EXPECT_TRUE(world.t.RunUntil([&] { return world.ads->Loads().size() > before; }, 120));
    return world.ads->LastLoad(Format::RewardedVideo)->id;
}

int Count(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(CollectionShopMends, ADoubleTapAndARepeatedAnswerCountOnce)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, SWEET_LOLITA);
    CollectionSetDisplay& display = *shop->setDisplay;

    // Two taps before the overlay blocks input: one request.
    const int load = RequestAndHold(world, display);
    // Calling the handler directly gets past whatever blocks touches on screen, so the display's
    // own check for a pending request is what keeps the load count at one.
    display.OnUnlockButtonClick();
    world.t.Frames(5);
    EXPECT_EQ(world.ads->Loads().size(), 1u);
    EXPECT_EQ(world.log().CountContaining("A rewarded ad for collection 3 is already on its way"), 1u);

    // The answer arrives twice: once straight away, once from the network.
    display.OnWatchRewardAd(true);
    FinishVideo(world, load);
    EXPECT_EQ(game::CollectionUnlocks::WatchedCount(SWEET_LOLITA), 1);
    EXPECT_EQ(world.log().CountContaining("A second answer to the rewarded ad for collection 3 is ignored"), 1u);
    // And a stray answer with nothing asked for.
    display.OnWatchRewardAd(true);
    EXPECT_TRUE(world.log().Has(LogLevel::Warning, "A rewarded-ad answer arrived with no request pending; it is ignored"));
    EXPECT_EQ(game::CollectionUnlocks::WatchedCount(SWEET_LOLITA), 1);
    EXPECT_EQ(world.StoredCount(SWEET_LOLITA), 1);
    EXPECT_EQ(VisibleLabel(display), "Watch 2 ads");
}

TEST(CollectionShopMends, TheUnlockStepsRunOnceOnTheChangeFromLockedToUnlocked)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, BEACH);
    CollectionSetDisplay& display = *shop->setDisplay;
    // Beach needs two ads, so after this one the next true answer is the one that completes it.
    WatchAd(world, *shop);
    ASSERT_EQ(display.unlockCountLeft(), 1);
    // Drops the first ad's events, so the totals below belong to the completing ad alone.
    world.ClearEvents();
    int unlocks = 0;
    display.onUnlock.Subscribe([&unlocks](engine::Object*, const CollectionData&) { ++unlocks; }).Release();

    const int load = RequestAndHold(world, display);
    display.OnWatchRewardAd(true);   // the completing answer
    FinishVideo(world, load);        // and the same ad again
    display.OnWatchRewardAd(true);   // and a stray one
    // Opening a popup takes some frames; waiting this long lets a wrongly opened second one show
    // up in the count below.
    world.t.Frames(30);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(Count(world.EventNames(), "Shop_UnlockCollection_Complete"), 1);
    // Four true answers have come in for this collection in total, and the count stops at 2.
    EXPECT_EQ(game::CollectionUnlocks::WatchedCount(BEACH), 2) << "never past the requirement";
    int popups = 0;
    // The comparison adds 1 for each loaded scene with the popup's name, so two copies of the
    // popup would give 2.
    for (engine::Scene* scene : world.app().scenes().GetLoadedScenes()) popups += scene->name() == BUY_COLLECTION_POPUP;
    EXPECT_EQ(popups, 1) << "one popup";
}

TEST(CollectionShopMends, AnAnswerCountsForTheCollectionItWasAskedFor)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, SWEET_LOLITA);
    const int load = RequestAndHold(world, *shop->setDisplay);
    // Changes the selection between request and answer. If the answer were credited to whatever is
    // selected when it arrives, Winter would get the 1 expected for Sweet Lolita and the label
    // would read 3 ads.
    Select(world, *shop, WINTER);   // the selection changes while the video plays
    FinishVideo(world, load);
    EXPECT_EQ(game::CollectionUnlocks::WatchedCount(SWEET_LOLITA), 1);
    EXPECT_EQ(game::CollectionUnlocks::WatchedCount(WINTER), 0);
    EXPECT_EQ(world.StoredCount(SWEET_LOLITA), 1);
    EXPECT_EQ(VisibleLabel(*shop->setDisplay), "Watch 4 ads") << "the panel shows collection 4's own count";
}

TEST(CollectionShopMends, ACollectionAskingNoAdsGivesItsItemsOnceOnSight)
{
    WorldOptions options;
    // With a requirement of 0, a watched count of 0 already meets it: the collection is unlocked
    // from the start, with no answer that could trigger the giving of its items.
    options.catalogueSql = "UPDATE CollectionData SET reward_ad_require = 0 WHERE id = 8;";
    InventoryWorld world(options);
    const CollectionData candy = Collection(CANDY);
    ASSERT_FALSE(OwnsAll(candy));
    world.OpenHost(inventory_test::DressRoomLists());   // the panel's set-up sees it
    EXPECT_TRUE(OwnsAll(candy));
    EXPECT_TRUE(StoredOwnsAll(world, candy));
    for (int id : candy.GetIncludedItemsID()) {
        if (game::InventoryItem* cell = inventory_test::Cell(*world.Host()->panel, id)) {   // not the showroom's items
            EXPECT_FALSE(cell->isLockShown()) << "item " << id;
        }
    }
    CollectionShopController* shop = OpenShop(world, CANDY);
    EXPECT_TRUE(shop->setDisplay->wearButton->gameObject()->activeSelf());
    EXPECT_FALSE(shop->createdShopItems.at(CANDY)->isLockShown());
    // Both the panel and then the shop have looked at the collection by now. The single log line
    // shows that the second look found the items owned and gave nothing.
    EXPECT_EQ(world.log().CountContaining("Collection 8 is unlocked but"), 1u) << "given once";
    // The -1 stands for no stored entry at all, as opposed to a stored 0.
    EXPECT_EQ(world.StoredCount(CANDY), -1) << "counts are read without adding entries";
}

TEST(CollectionShopMends, AStoredCompleteCountWithoutItsItemsIsRepaired)
{
    // What an older build left when it stopped between its two writes: the count, not the items.
    std::string prefs;
    {
        InventoryWorld first;
        // Writes the count straight into the data, past the code that would also give the items.
        // The 3 equals Sweet Lolita's requirement, so the saved file says unlocked while the items
        // are missing.
        game::User::data().collectionUnlockCount["3"] = 3;
        ASSERT_TRUE(game::User::Save());
        prefs = first.PrefsFileText();
    }
    // Each road gets a fresh world from the same saved text, because a repair through the first
    // would leave nothing for the second to mend.
    for (bool viaShop : {false, true}) {
        WorldOptions options;
        options.prefsFile = prefs;
        InventoryWorld world(options);
        const CollectionData sweet = Collection(SWEET_LOLITA);
        ASSERT_FALSE(OwnsAll(sweet));
        if (viaShop) OpenShop(world, SWEET_LOLITA);
        else world.OpenHost(inventory_test::DressRoomLists());
        EXPECT_TRUE(OwnsAll(sweet)) << (viaShop ? "the shop" : "the panel");
        EXPECT_TRUE(StoredOwnsAll(world, sweet)) << (viaShop ? "the shop" : "the panel");
    }
}

TEST(CollectionShopMends, TheCountLabelIsNeverStale)
{
    InventoryWorld world;
    game::User::data().collectionUnlockCount["5"] = 2;   // Beach Day unlocked
    CollectionShopController* shop = OpenShop(world, WINTER);
    CollectionSetDisplay& display = *shop->setDisplay;
    EXPECT_EQ(VisibleLabel(display), "Watch 4 ads");
    // The order of selections matters: locked, unlocked, locked. The unlocked one must clear the
    // label left by Winter, and the last must bring it back with its own number.
    Select(world, *shop, BEACH);
    EXPECT_EQ(VisibleLabel(display), "") << "an unlocked collection after a locked one shows no count";
    EXPECT_TRUE(display.wearButton->gameObject()->activeSelf());
    Select(world, *shop, SWEET_LOLITA);
    EXPECT_EQ(VisibleLabel(display), "Watch 3 ads");
}

TEST(CollectionShopMends, AnAnswerAfterTheShopIsGoneStillCountsGivesAndStores)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, BEACH);
    WatchAd(world, *shop);
    const int load = RequestAndHold(world, *shop->setDisplay);
    // The reference turns false once the shop is destroyed. Waiting for that before the video
    // finishes ensures that the answer really arrives after the shop; from then on the raw pointer
    // shop must not be used.
    const engine::ObjRef<CollectionShopController> gone(shop);
    Kiln::View::Manager::Load(inventory_test::InventoryHost::NAME, inventory_test::ShowroomLists());
    ASSERT_TRUE(world.t.RunUntil([&] { return !gone; }, 240));
    FinishVideo(world, load);
    const CollectionData beach = Collection(BEACH);
    // The first ad counted while the shop was open and the second after it was gone: 1 + 1 = 2
    // meets Beach's requirement, so the items must be given without the shop's help.
    EXPECT_EQ(world.StoredCount(BEACH), 2);
    EXPECT_TRUE(StoredOwnsAll(world, beach)) << "an ad watched is an item owned and stored";
    EXPECT_NE(InventoryWorld::TopName(), BUY_COLLECTION_POPUP);
}

TEST(CollectionShopMends, AFailedWriteIsLoggedKeptAndWrittenLater)
{
    InventoryWorld world;
    CollectionShopController* shop = OpenShop(world, BEACH);
    WatchAd(world, *shop);
    const auto prefsFile = world.PrivateFolder() / "prefs.json";
    std::filesystem::remove(prefsFile);
    // A folder bearing the file's name makes the write fail. It goes in after the first ad has
    // been stored, so just the second, completing write is hit and the log line is expected once.
    std::filesystem::create_directories(prefsFile);
    WatchAd(world, *shop);
    const CollectionData beach = Collection(BEACH);
    EXPECT_TRUE(OwnsAll(beach)) << "in memory";
    EXPECT_EQ(world.log().CountContaining("The count of collection 5 is kept in memory but not yet stored"), 1u);
    // The folder has to go before the shutdown, which is when the data kept in memory gets its
    // next chance to be written.
    std::filesystem::remove_all(prefsFile);
    world.app().Shutdown();
    EXPECT_TRUE(StoredOwnsAll(world, beach));
    EXPECT_EQ(world.StoredCount(BEACH), 2);
}

TEST(CollectionShopMends, AnIncludedIdWithoutACatalogueRowHidesItsCell)
{
    WorldOptions options;
    // The middle id has no catalogue row. Cells keep the position of their id, so 48 is in cell 0,
    // cell 1 is hidden for 9999 and 59 stays in cell 2 instead of moving up. Cell 3 is past the
    // list's end.
    options.catalogueSql = "UPDATE CollectionData SET included_items = '48,9999,59' WHERE id = 3;";
    InventoryWorld world(options);
    CollectionShopController* shop = OpenShop(world, SWEET_LOLITA);
    const auto& cells = shop->setDisplay->m_ItemDisplays;
    EXPECT_TRUE(cells[0]->gameObject()->activeSelf());
    EXPECT_FALSE(cells[1]->gameObject()->activeSelf());
    EXPECT_TRUE(cells[2]->gameObject()->activeSelf());
    EXPECT_EQ(cells[2]->itemData().id, 59);
    EXPECT_FALSE(cells[3]->gameObject()->activeSelf());
    EXPECT_TRUE(world.log().Has(LogLevel::Error, "Item 9999 data not found"));
}

TEST(CollectionShopMends, ASeededRandomRunOfAnswersKeepsCountsItemsAndDiskInStep)
{
    WorldOptions options;
    options.width = 180;
    options.height = 320;
    InventoryWorld world(options);
    CollectionShopController* shop = OpenShop(world);
    CollectionSetDisplay& display = *shop->setDisplay;
    const int ids[] = {SWEET_LOLITA, WINTER, BEACH};
    // The seed is fixed and mt19937's output is set by the C++ standard, so a failing step comes
    // back on the next run. Taking remainders keeps that true; the standard distributions may
    // differ between libraries.
    std::mt19937 random(20240611u);
    enum Kind { Finished, Cancelled, Failed, Duplicated };
    for (int step = 0; step < 24; ++step) {
        const int id = ids[random() % 3];
        // The enumerators run from 0 to 3, matching the remainder by 4; a new kind needs a larger
        // divisor to be drawn at all.
        const Kind kind = static_cast<Kind>(random() % 4);
        Select(world, *shop, id);
        // An unlocked collection has no ad to ask for, so the step is passed over. Otherwise the
        // helper would wait for a load that never starts.
        if (display.unlockCountLeft() <= 0) continue;
        if (kind == Duplicated) {
            const int load = RequestAndHold(world, display);
            display.OnUnlockButtonClick();   // a second tap
            display.OnWatchRewardAd(true);
            FinishVideo(world, load);        // the network's answer, again
        } else {
            WatchAd(world, *shop, kind == Finished ? RewardAnswer::Finished : kind == Cancelled ? RewardAnswer::Canceled
                                                                                                 : RewardAnswer::LoadFailed);
        }
        // Close whatever the answer opened (the error dialog, the collection popup).
        while (Kiln::View::Manager::stackCount() > 2) {
            // The open shop rests at depth 2, so anything above that is a popup. The shield is
            // given time to lift before the popup is closed.
            world.t.RunUntil([] { return !Kiln::View::Manager::IsActiveShield(); }, 120);
            Kiln::View::Manager::Close();
            world.WaitForDepth(Kiln::View::Manager::stackCount() - 1);
        }
        // Checks the three collections after each step, not just the one asked for, so an answer
        // credited to the wrong collection is noticed at the step that caused it.
        for (int c : ids) {
            const CollectionData collection = Collection(c);
            SCOPED_TRACE("step " + std::to_string(step) + ", collection " + std::to_string(c));
            EXPECT_LE(game::CollectionUnlocks::WatchedCount(c), collection.reward_ad_require);
            EXPECT_LE(world.StoredCount(c), collection.reward_ad_require);
            if (game::CollectionUnlocks::IsUnlocked(collection)) {
                EXPECT_TRUE(OwnsAll(collection));
            }
        }
        EXPECT_TRUE(world.DiskMatchesMemory()) << "step " << step;
    }
    int unlocked = 0;
    for (int c : ids) unlocked += game::CollectionUnlocks::IsUnlocked(Collection(c));
    // Ownership is tested only for unlocked collections, so a run without an unlock would pass
    // without checking it; this line rules that out.
    EXPECT_GE(unlocked, 1) << "the run reached at least one unlock";
}

} // namespace
} // namespace shop_test

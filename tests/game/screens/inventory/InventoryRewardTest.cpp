// The rewarded unlock of a reward item, through the real ads manager and the ads SDK's scriptable double:
// the offer, the request after the popup has closed, the grant stored on disk, the news popup, and what
// happens when the ad is not watched or the panel's screen has gone meanwhile.
#include "InventoryWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/savedata/User.h"
#include "game/screens/shop/BuyItemPopupController.h"

#include <gtest/gtest.h>

namespace inventory_test {
namespace {

using Format = sdk::ads::ScriptedMobileAds::Format;
using game::BuyItemPopupController;
using game::InventoryDisplayControl;
using game::InventoryItem;
using game::User;

constexpr int POUT = 42;   // lips; a free item in the starter catalogue, made a reward item here
const char* BUY_ITEM_POPUP = "BuyItemPopup";

WorldOptions PoutIsARewardItem()
{
    WorldOptions options;
    options.catalogueSql = "UPDATE CosmeticItemData SET collection_id = 2 WHERE id = 42;";
    return options;
}

/// Taps the item and answers the offer with YES; runs until the popup has closed.
void AcceptOffer(InventoryWorld& world, InventoryDisplayControl& panel, InventoryItem& cell)
{
    ShowCell(world, panel, cell);
    world.Tap(&cell);
    auto* popup = world.WaitForTop<BuyItemPopupController>(BUY_ITEM_POPUP);
    ASSERT_NE(popup, nullptr);
    world.Tap(popup->m_YesButton.Get());
}

TEST(InventoryRewardedUnlock, ACompletedAdGivesAndStoresTheItemWithoutEquippingItAndSaysSo)
{
    InventoryWorld world(PoutIsARewardItem());
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    InventoryItem* cell = Cell(panel, POUT);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->isAdBadgeShown());

    world.ads->AnswerNextRewarded(RewardAnswer::Finished);
    ShowCell(world, panel, *cell);
    world.ClearEvents();
    world.Tap(cell);
    auto* offer = world.WaitForTop<BuyItemPopupController>(BUY_ITEM_POPUP);
    ASSERT_NE(offer, nullptr);
    world.t.Frames(10);
    EXPECT_TRUE(world.ads->Loads().empty()) << "nothing is requested while the offer is open";
    world.Tap(offer->m_YesButton.Get());
    // The request goes out once the popup has closed, with its event logged before any answer.
    ASSERT_TRUE(world.t.RunUntil([&] { return !world.ads->Loads().empty(); }, 120));
    EXPECT_FALSE(User::HasItem(Item(POUT)));
    EXPECT_EQ(world.EventNames(),
              (std::vector<std::string>{"InventoryItem_BuyItem_Show", "InventoryItem_BuyItem_WatchRewardAdButtonClick"}));
    EXPECT_EQ(world.Events()[1].second, "42");

    auto* news = world.WaitForTop<BuyItemPopupController>(BUY_ITEM_POPUP, 600);
    ASSERT_NE(news, nullptr);
    EXPECT_NE(news, offer);
    EXPECT_EQ(news->m_Text->text, "You got a new item!");
    EXPECT_TRUE(news->m_OkButton->gameObject()->activeSelf());
    EXPECT_FALSE(news->m_YesButton->gameObject()->activeSelf());
    EXPECT_TRUE(User::HasItem(Item(POUT)));
    EXPECT_TRUE(world.StoredOwns(POUT)) << "stored on disk";
    EXPECT_FALSE(cell->isAdBadgeShown()) << "refreshed at once";
    EXPECT_FALSE(cell->isEquipped()) << "not put on by the unlock";
    EXPECT_TRUE(world.Host()->itemClicks.empty()) << "the host was not asked to equip it";
    world.Tap(news->m_OkButton.Get());
    EXPECT_TRUE(world.WaitForDepth(1));
}

TEST(InventoryRewardedUnlock, AnAdNotWatchedToTheEndChangesNothingAndShowsNoPopup)
{
    for (RewardAnswer answer : {RewardAnswer::Canceled, RewardAnswer::LoadFailed}) {
        InventoryWorld world(PoutIsARewardItem());
        InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
        InventoryItem* cell = Cell(panel, POUT);
        world.ads->AnswerNextRewarded(answer, "No fill.");
        AcceptOffer(world, panel, *cell);
        world.WaitForAdAnswer();
        world.t.Frames(60);
        EXPECT_FALSE(User::HasItem(Item(POUT)));
        EXPECT_FALSE(world.StoredOwns(POUT));
        EXPECT_TRUE(cell->isAdBadgeShown());
        EXPECT_NE(InventoryWorld::TopName(), BUY_ITEM_POPUP) << "no news popup";
        // The request was logged all the same.
        const auto names = world.EventNames();
        EXPECT_NE(std::find(names.begin(), names.end(), "InventoryItem_BuyItem_WatchRewardAdButtonClick"), names.end());
    }
}

TEST(InventoryRewardedUnlock, DecliningTheOfferAsksForNothing)
{
    InventoryWorld world(PoutIsARewardItem());
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    InventoryItem* cell = Cell(panel, POUT);
    for (bool byBackKey : {false, true}) {
        ShowCell(world, panel, *cell);
        world.Tap(cell);
        auto* offer = world.WaitForTop<BuyItemPopupController>(BUY_ITEM_POPUP);
        ASSERT_NE(offer, nullptr);
        if (byBackKey) world.input.PressKey(engine::Key::Escape);
        else world.Tap(offer->m_NoButton.Get());
        EXPECT_TRUE(world.WaitForDepth(1)) << (byBackKey ? "the back key" : "NO") << " closes the offer";
        world.t.Frames(30);
        EXPECT_TRUE(world.ads->Loads().empty());
        EXPECT_FALSE(User::HasItem(Item(POUT)));
    }
}

TEST(InventoryRewardedUnlock, AnAnswerAfterThePanelsScreenIsGoneStillGivesAndStoresTheItem)
{
    InventoryWorld world(PoutIsARewardItem());
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    AcceptOffer(world, panel, *Cell(panel, POUT));
    ASSERT_TRUE(world.t.RunUntil([&] { return world.ads->LastLoad(Format::RewardedVideo).has_value(); }, 120));
    const int load = world.ads->LastLoad(Format::RewardedVideo)->id;

    // The player leaves while the video loads: the host scene is replaced and its panel destroyed.
    const engine::ObjRef<InventoryDisplayControl> gone(&panel);
    Kiln::View::Manager::Load(InventoryHost::NAME, ShowroomLists());
    ASSERT_TRUE(world.t.RunUntil([&] { return !gone; }, 240));

    world.ads->Complete(load);
    world.t.Frames(3);
    auto& video = world.ads->video();
    video.OnAdCompleted.Raise();
    video.OnAdRewarded.Raise(sdk::ads::AdReward{});
    video.OnAdClosed.Raise();
    world.t.AdvanceSeconds(1.0);
    EXPECT_TRUE(User::HasItem(Item(POUT)));
    EXPECT_TRUE(world.StoredOwns(POUT)) << "an ad watched is an item owned and stored";
    EXPECT_NE(InventoryWorld::TopName(), BUY_ITEM_POPUP) << "no popup for a screen that is gone";
}

TEST(InventoryRewardedUnlock, AFailedWriteIsLoggedKeptInMemoryAndWrittenAtTheNextSave)
{
    InventoryWorld world(PoutIsARewardItem());
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    // A folder where the preference file must go: the atomic rename cannot replace it.
    const auto prefsFile = world.PrivateFolder() / "prefs.json";
    std::filesystem::remove(prefsFile);
    std::filesystem::create_directories(prefsFile);
    world.ads->AnswerNextRewarded(RewardAnswer::Finished);
    AcceptOffer(world, panel, *Cell(panel, POUT));
    ASSERT_NE(world.WaitForTop<BuyItemPopupController>(BUY_ITEM_POPUP, 600), nullptr);
    EXPECT_TRUE(User::HasItem(Item(POUT))) << "the grant stays in memory";
    EXPECT_TRUE(world.log().Has(engine::LogLevel::Error, "The save data could not be written to disk"));
    EXPECT_EQ(world.log().CountContaining("Item 42 is owned in memory but not yet stored"), 1u);

    // The disk works again: the next save (any) writes the grant; so does the clean quit.
    std::filesystem::remove_all(prefsFile);
    EXPECT_TRUE(User::Save());
    EXPECT_TRUE(world.StoredOwns(POUT));
}

TEST(InventoryRewardedUnlock, AFailedWriteIsWrittenWhenTheGameQuits)
{
    InventoryWorld world(PoutIsARewardItem());
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    const auto prefsFile = world.PrivateFolder() / "prefs.json";
    std::filesystem::remove(prefsFile);
    std::filesystem::create_directories(prefsFile);
    world.ads->AnswerNextRewarded(RewardAnswer::Finished);
    AcceptOffer(world, panel, *Cell(panel, POUT));
    ASSERT_NE(world.WaitForTop<BuyItemPopupController>(BUY_ITEM_POPUP, 600), nullptr);
    ASSERT_FALSE(world.StoredOwns(POUT));
    std::filesystem::remove_all(prefsFile);
    world.app().Shutdown();   // what a clean quit does
    EXPECT_TRUE(world.StoredOwns(POUT));
}

} // namespace
} // namespace inventory_test

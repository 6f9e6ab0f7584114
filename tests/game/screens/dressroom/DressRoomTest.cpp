// The dress room: opening with a new or a saved doll, the slide and the picker, item taps and their analytics,
// the shop and reload, refocus, and the back key with its interstitial.
#include "support/DressRoomFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/screens/shop/CollectionShopController.h"
#include "game/screens/shop/ShopScenes.h"
#include "game/screens/showroom/ShowroomScene.h"

namespace game::test {
namespace {

using Kiln::View::Manager;

class DressRoomTest : public DressRoomFixture {};

TEST_F(DressRoomTest, WithoutADollANewOneIsCreatedAndStoredOnceWearingTheDefaultBodyOnTheSkinPage)
{
    // Counting before the room opens lets the check below ask for one doll more, whatever number
    // the save data starts with.
    const size_t dollsBefore = User::data().characterSaves.size();
    DressRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Info, "No data was passed as parameter. Creating new character"));
    ASSERT_TRUE(room->characterData);
    EXPECT_EQ(User::data().characterSaves.size(), dollsBefore + 1) << "created once";
    const auto& stored = User::data().characterSaves.at(std::to_string(room->characterData->id));
    EXPECT_EQ(stored.get(), room->characterData.get()) << "the very record of the save data";
    EXPECT_EQ(Worn(C::skin), Const::DEFAULT_DOLL_BODY_ID);
    ASSERT_NE(Shown(C::skin), nullptr);
    EXPECT_EQ(Shown(C::skin)->id, Const::DEFAULT_DOLL_BODY_ID);
    EXPECT_EQ(Panel().CurrentCategory(), C::skin) << "the first page is the skin page";
    // Stored at once: the document on disk already has the doll.
    engine::PreferenceStore onDisk(t->prefs().file());
    // The id is searched for between quotes, as a key is written, so doll 1 is not found inside 12
    // or in a bare number.
    EXPECT_NE(onDisk.GetString(User::PREF_USER_DATA).find("\"" + std::to_string(room->characterData->id) + "\""),
              std::string::npos);
    // Comparing the whole list, not just its first entry, also catches a second report of the same
    // opening.
    EXPECT_EQ(Reports("DressRoom_Show"), std::vector<std::string>{"event DressRoom_Show"});
    EXPECT_EQ(Reports("screen"), std::vector<std::string>{"screen DressRoom/Main"});
}

TEST_F(DressRoomTest, EditingOpensTheSameDollCreatesNoneAndHighlightsWhatItWears)
{
    auto doll = User::CreateCharacter();
    const CosmeticItemData top = FirstItem(C::tshirt, false);
    // The top goes into the record before the room opens, so the highlight checked at the end has
    // to come from reading the record and not from a tap.
    doll->GetEquipSlot(C::tshirt).SetEquipItem(top);
    // Both numbers are read after the doll above exists, so any growth must come from opening the
    // room.
    const int32_t counter = User::data().totalCharactersCreated;
    const size_t dolls = User::data().characterSaves.size();

    DressRoomController* room = Open(DressRoomDoll::Make(doll));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->characterData.get(), doll.get());
    EXPECT_EQ(User::data().characterSaves.size(), dolls);
    EXPECT_EQ(User::data().totalCharactersCreated, counter);
    EXPECT_FALSE(t.log().Has("No data was passed as parameter. Creating new character"));
    auto it = Panel().equippedItems.find(C::tshirt);
    ASSERT_NE(it, Panel().equippedItems.end());
    ASSERT_NE(it->second.Get(), nullptr);
    EXPECT_EQ(it->second->itemData().id, top.id) << "the worn top's cell is highlighted";
}

TEST_F(DressRoomTest, AnythingButADollHandleCreatesANewDoll)
{
    auto doll = User::CreateCharacter();
    const size_t dolls = User::data().characterSaves.size();
    struct Case { const char* why; Kiln::View::ScreenArgument data; };
    // The first two cases carry the wrong type. The third has the right type, but its id 9999
    // leads to no doll. All three end in the same way, with one new doll.
    const Case cases[] = {
        {"a doll record itself is not the handle", doll},
        {"a string", std::string("doll")},
        {"a handle to a doll the save data lacks", DressRoomDoll{9999}},
    };
    size_t expected = dolls;
    for (const Case& c : cases) {
        DressRoomController* room = Open(c.data);
        ASSERT_NE(room, nullptr) << c.why;
        EXPECT_NE(room->characterData.get(), doll.get()) << c.why;
        // The expected count grows with the cases, since the dolls made for earlier ones stay in
        // the save data: after three cases it is dolls + 3.
        EXPECT_EQ(User::data().characterSaves.size(), ++expected) << c.why;
    }
}

TEST_F(DressRoomTest, AColourableItemSlidesTheDollRightInHalfASecondAndAPlainOneBack)
{
    ASSERT_NE(Open(), nullptr);
    const float y = DollObject()->transform().position().y;
    TapItem(FirstItem(C::tshirt, true));
    EXPECT_TRUE(Room()->isPickerShown());
    EXPECT_TRUE(Picker().gameObject()->activeSelf());
    // Halfway through the slide the doll need only be somewhere between 0.5 and 2.0, so the check
    // does not depend on the exact curve of the movement.
    t.AdvanceSeconds(0.25);
    EXPECT_GT(DollX(), 0.5f);
    EXPECT_LT(DollX(), 2.0f);
    t.AdvanceSeconds(0.25);
    // The two quarter seconds add up to the full half second. One more frame gives the slide room
    // to land before x is compared with 2.0.
    t.Frame();
    EXPECT_FLOAT_EQ(DollX(), 2.0f);
    EXPECT_FLOAT_EQ(DollObject()->transform().position().y, y) << "only x moves";

    // The second item is from the same category, so what differs between the two taps is whether
    // the item can be coloured.
    TapItem(FirstItem(C::tshirt, false));
    EXPECT_FALSE(Picker().gameObject()->activeSelf());
    t.AdvanceSeconds(0.5);
    t.Frame();
    EXPECT_FLOAT_EQ(DollX(), 0.0f);
}

TEST_F(DressRoomTest, TwoQuickTapsLeaveOneSlideAndLeavingMidSlideLeavesNone)
{
    ASSERT_NE(Open(), nullptr);
    TapItem(FirstItem(C::tshirt, true));
    t.Frame();
    // This tap comes one frame after the first, while the doll is still moving right. The new
    // slide has to replace the old one under the shared id, or the count would be 2.
    TapItem(FirstItem(C::tshirt, false));
    EXPECT_EQ(engine::tween::ActiveCount(DressRoomController::moveCharTweenId), 1);
    t.Frames(3);
    // A third change of direction makes sure a slide is running when the room is left.
    TapItem(FirstItem(C::tshirt, true));
    EXPECT_EQ(engine::tween::ActiveCount(DressRoomController::moveCharTweenId), 1);

    SpaceInterstitials();
    RegisterShowroomScenes();
    input.PressKey(engine::Key::Escape);
    EXPECT_EQ(Manager::MainSceneName(), "Showroom");
    // The scene name changes as soon as the key is handled, while the old room can live on for
    // some frames, so the wait is for the room itself to go.
    ASSERT_TRUE(t.RunUntil([] { return Room() == nullptr; }));
    t.Frames(2);
    EXPECT_EQ(engine::tween::ActiveCount(DressRoomController::moveCharTweenId), 0) << "the slide ends with its doll";
}

TEST_F(DressRoomTest, TheShopOpensWithNothingPreselectedAndAnUnlockRefreshesThePanel)
{
    RegisterShopScenes();
    ASSERT_NE(Open(), nullptr);
    Room()->OnShopButton();
    ASSERT_TRUE(t.RunUntil([] { return dynamic_cast<CollectionShopController*>(Top()) && Settled(); }));
    auto* shop = dynamic_cast<CollectionShopController*>(Top());
    ASSERT_TRUE(shop->sceneData);
    EXPECT_EQ(shop->sceneData->itemIDToShow, -1);

    // A collection item the player lacks shows its lock until the shop reports an unlock on closing.
    InventoryItem* locked = nullptr;
    for (const auto& [category, tab] : Panel().inventoryTabs) {
        if (!tab.Get()) continue;
        for (const auto& [id, cell] : tab->premiumItems)
            if (cell.Get() && cell->itemData().collection_id > Const::REWARD_COLLECTION_ID && !User::HasItem(cell->itemData())) {
                locked = cell.Get();
                break;
            }
        // The inner break leaves just the loop over one tab's cells; this one ends the search over
        // the tabs.
        if (locked) break;
    }
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->collectionLockCover->gameObject()->activeSelf());
    // The item is given straight to the player, past the shop, so the cell keeps its old cover
    // until the panel is told to look again.
    User::GiveItem(locked->itemData().id);
    // False has to be raised first: once true has taken the cover off, raising false could no
    // longer show that it leaves the panel alone.
    shop->sceneData->checkUnlockItemOnClose.Raise(shop, false);
    EXPECT_TRUE(locked->collectionLockCover->gameObject()->activeSelf()) << "false asks for no refresh";
    shop->sceneData->checkUnlockItemOnClose.Raise(shop, true);
    EXPECT_FALSE(locked->collectionLockCover->gameObject()->activeSelf());
}

TEST_F(DressRoomTest, ReloadOpensTheRoomAgainOnTheSameDoll)
{
    ASSERT_NE(Open(), nullptr);
    DressRoomController* first = Room();
    // Holding the record here keeps it alive after the first room is gone, so the address compared
    // below is still that of the same doll.
    auto doll = first->characterData;
    const size_t dolls = User::data().characterSaves.size();
    first->ReloadScene();
    // Right after the call Room() may still return the old room, hence the comparison with first.
    // From here on that pointer serves as an address to compare and is not followed.
    ASSERT_TRUE(t.RunUntil([&] { return Room() && Room() != first && Settled(); }));
    EXPECT_EQ(Room()->characterData.get(), doll.get());
    EXPECT_EQ(User::data().characterSaves.size(), dolls);
}

} // namespace
} // namespace game::test

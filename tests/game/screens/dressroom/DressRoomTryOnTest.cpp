// Trying a locked item on in the dress room: TRY ON on the offer shows it with a badge on its tab and
// without owning it, the record (the save data) never holds it, a save asks first, and leaving drops it.
#include "support/DressRoomFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "game/doll/GenericCosmeticDisplay.h"
#include "game/screens/dressroom/TryOnRack.h"
#include "game/screens/shop/BuyItemPopupController.h"
#include "game/screens/shop/CollectionShopController.h"
#include "game/screens/shop/ShopScenes.h"

namespace game::test {
namespace {

using Kiln::View::Manager;

constexpr int REWARD_FRONT_HAIR = 57;   // a reward item: not owned on a new save
// These two can be worn without an unlock, so putting them on does not count as trying on.
constexpr int FREE_FRONT_HAIR = 49;
constexpr int FREE_TOP = 72;

// Helpers for a flow that crosses several screens. Offer, Question and Shop look at the top screen
// anew at each call and give null while something else is on top, so they can be polled inside
// RunUntil. A pointer from them should not be kept across a screen change.
class DressRoomTryOnTest : public DressRoomFixture {
protected:
    // The scenes are registered before any test body runs, because a tap on a locked item opens
    // one of them.
    DressRoomTryOnTest() { RegisterShopScenes(); }
    static BuyItemPopupController* Offer() { return dynamic_cast<BuyItemPopupController*>(Top()); }
    static PopupController* Question() { return dynamic_cast<PopupController*>(Top()); }
    /// Taps the locked item's cell as the panel hears it, then TRY ON on the offer.
    void TryOnFromOffer(int id)
    {
        // Calling the panel's handler directly leaves out the pointer, so it does not matter which
        // page is showing or where the cell is.
        Panel().OnItemClick(nullptr, Item(id));
        // A failed ASSERT returns from this helper alone. The test that called it carries on with
        // its own checks, so the first failure reported is the one to read.
        ASSERT_TRUE(t.RunUntil([] { return Offer() && Settled(); }));
        ASSERT_TRUE(Offer()->tryOnButton && Offer()->tryOnButton->gameObject()->activeSelf()) << "the offer has TRY ON";
        TapElement(Offer()->tryOnButton.Get());
        ASSERT_TRUE(t.RunUntil([this] { return Top() == Room() && Settled(); }));
    }
    void Answer(bool yes)
    {
        // The wait for the dialog is part of the helper, so a caller can answer right after the
        // action that raises the question.
        ASSERT_TRUE(t.RunUntil([] { return Question() && Settled(); }));
        if (yes) Question()->OnOkButton();
        else Question()->OnCancelButton();
    }
    static CollectionShopController* Shop() { return dynamic_cast<CollectionShopController*>(Top()); }
    /// A front hair of a collection sold in the shop: locked on a new save.
    static CosmeticItemData CollectionHair()
    {
        // The first matching row is taken, so which hair this is depends on the order of the
        // content.
        for (const auto& row : SQLDatabaseWrapper::GetCosmeticItemsByCategory(C::hair_1))
            if (CollectionData::IsCollectionInShop(row.collection_id)) return row;
        // An exception fails the running test with this message, so callers can use the result
        // without checking it.
        throw std::runtime_error("the content has no front hair of a shop collection");
    }
    static bool TryOnOffered()
    {
        // Needs the shop on top, as Shop() is followed without a null check.
        const CollectionSetDisplay* panel = Shop()->setDisplay.Get();
        // activeInHierarchy also counts a button as not offered when it is switched on itself but
        // sits under a hidden parent.
        return panel->tryOnButton && panel->tryOnButton->gameObject()->activeInHierarchy();
    }
    // Looks through the whole save data as text, not just one doll. The comma at the end keeps 57
    // from matching 570, and it relies on another field following item_id in the written form.
    bool Stored(int id) { return User::DataToString().find("\"item_id\":" + std::to_string(id) + ",") != std::string::npos; }
};

TEST_F(DressRoomTryOnTest, ATriedOnItemIsShownNeverStored)
{
    auto doll = User::CreateCharacter();
    doll->GetEquipSlot(C::hair_1).SetEquipItem(Item(FREE_FRONT_HAIR));
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    // A copy of the record by value; through the pointer the later comparison would set the record
    // against itself.
    const CharacterData before = *Room()->characterData;
    // Trying on leaves the record alone, so it must not add an undo step either; the count is
    // compared again afterwards.
    const size_t steps = Room()->history().undoCount();

    TryOnFromOffer(REWARD_FRONT_HAIR);
    ASSERT_NE(Shown(C::hair_1), nullptr);
    EXPECT_EQ(Shown(C::hair_1)->id, REWARD_FRONT_HAIR) << "the doll wears it";
    EXPECT_EQ(*Room()->characterData, before) << "the record does not";
    EXPECT_FALSE(User::HasItem(Item(REWARD_FRONT_HAIR)));
    EXPECT_EQ(Room()->history().undoCount(), steps);
    ASSERT_NE(Room()->triedOn().Badge(C::hair_1), nullptr);
    EXPECT_TRUE(Room()->triedOn().Badge(C::hair_1)->activeSelf()) << "its tab has the badge";
    User::Save();   // any write of the save data meanwhile, as a reward elsewhere would make
    EXPECT_FALSE(Stored(REWARD_FRONT_HAIR));

    // An owned item tapped for the slot takes its place.
    TapItem(Item(FREE_FRONT_HAIR));
    EXPECT_TRUE(Room()->triedOn().empty());
    EXPECT_FALSE(Room()->triedOn().Badge(C::hair_1)->activeSelf());

    // Leaving drops it: the doll comes back as recorded.
    TryOnFromOffer(REWARD_FRONT_HAIR);
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    EXPECT_EQ(Shown(C::hair_1)->id, FREE_FRONT_HAIR);
    EXPECT_TRUE(Room()->triedOn().empty());
}

TEST_F(DressRoomTryOnTest, SavingAsksFirst)
{
    struct Case {
        const char* why;
        bool unlock;
        int savedHair;       // the front hair the record holds after the save
        bool pictureTaken;
    };
    // Both cases start with hair 49 recorded and 57 tried on. Declining must leave 49 in the
    // record, and unlocking must end with 57. The declining case has to come first: Stored
    // searches all dolls, and one saved with 57 by an earlier case would be found too.
    const Case cases[] = {
        {"save without them: the recorded look is saved", false, FREE_FRONT_HAIR, true},
        {"unlock: the video pays out, and the next save wears it", true, REWARD_FRONT_HAIR, true},
    };
    for (const Case& c : cases) {
        // Ownership is wiped for each case, so a hair unlocked in one is locked again in the next.
        User::data().itemsOwned.clear();
        auto doll = User::CreateCharacter();
        doll->GetEquipSlot(C::hair_1).SetEquipItem(Item(FREE_FRONT_HAIR));
        doll->GetEquipSlot(C::tshirt).SetEquipItem(Item(FREE_TOP));
        ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr) << c.why;
        SpaceInterstitials();
        t->prefs().SetInt(ShareScreenshotController::PREF_HAS_REVIEWED, 1);
        TryOnFromOffer(REWARD_FRONT_HAIR);
        Room()->OnSaveButton();
        ASSERT_TRUE(t.RunUntil([] { return Question() && Settled(); })) << c.why;
        EXPECT_EQ(Question()->m_PopupData->text, TryOnRack::SAVE_QUESTION) << c.why;
        EXPECT_FALSE(Room()->isCapturing()) << c.why << ": nothing is saved before the answer";
        if (c.unlock) {
            // The video's outcome has to be set before the question is answered, because answering
            // yes is what starts the video.
            ads->AnswerNextRewarded(ScriptedMobileAds::RewardAnswer::Finished);
            Answer(true);
            // "You got a new item!", then the save again.
            ASSERT_TRUE(t.RunUntil([] { return Offer() && Settled(); }, 600)) << c.why;
            Offer()->OnOkButton();
            ASSERT_TRUE(t.RunUntil([this] { return Top() == Room() && Settled(); })) << c.why;
            EXPECT_TRUE(User::HasItem(Item(REWARD_FRONT_HAIR))) << c.why;
            // The first save stopped at the question, and the payout gave ownership without
            // resuming it. Now that the hair is owned, this save goes on to the share screen
            // without asking again.
            Room()->OnSaveButton();
        } else {
            // Answering no does not call the save off. It goes on without the tried-on items, so
            // no second press is needed here.
            Answer(false);
        }
        ASSERT_TRUE(t.RunUntil([] { return dynamic_cast<ShareScreenshotController*>(Top()) && Settled(); })) << c.why;
        // The room edits the very record this test created, so the result can be read through doll
        // without going back to the room.
        EXPECT_EQ(doll->GetEquipSlot(C::hair_1).item_id, c.savedHair) << c.why;
        EXPECT_EQ(Shown(C::hair_1)->id, c.savedHair) << c.why << ": the picture shows what is saved";
        EXPECT_EQ(doll->GetEquipSlot(C::tshirt).item_id, FREE_TOP) << c.why;
        EXPECT_EQ(Stored(REWARD_FRONT_HAIR), c.unlock) << c.why;
        EXPECT_TRUE(Room()->triedOn().empty()) << c.why;
    }
}

TEST_F(DressRoomTryOnTest, TheShopOffersTryOnForTheLockedItemItWasOpenedFor)
{
    const CosmeticItemData hair = CollectionHair();
    int otherCollection = -1;
    // The last match wins, and any collection other than the hair's own will do. If there is none,
    // the value stays -1 and the check below stops the test.
    for (const CollectionData& c : SQLDatabaseWrapper::GetAllCollectionsInShop())
        if (CollectionData::IsCollectionInShop(c.id) && c.id != hair.collection_id) otherCollection = c.id;
    ASSERT_GE(otherCollection, 0) << "the content sells two collections";

    enum class Then { Nothing, SelectAnother, Unlock };
    struct Case {
        const char* why;
        bool fromItem;   // the locked item's cell, or the dress room's own shop button
        Then then;
        bool offered;
    };
    const Case cases[] = {
        {"opened for the locked item: its collection is shown with TRY ON", true, Then::Nothing, true},
        {"another collection selected: nothing of it was asked for", true, Then::SelectAnother, false},
        {"the collection unlocked there: the wear button instead", true, Then::Unlock, false},
        {"the shop button: no item to try", false, Then::Nothing, false},
    };
    for (const Case& c : cases) {
        // Both stores are cleared for each case. Without this the unlock count written by the
        // third case would still hold in the fourth and could hide the reason its button is
        // missing.
        User::data().itemsOwned.clear();
        User::data().collectionUnlockCount.clear();
        ASSERT_NE(Open(DressRoomDoll::Make(User::CreateCharacter())), nullptr) << c.why;
        // Both ways lead to the same collection, so a difference in the offer comes from whether
        // the shop was opened for an item.
        if (c.fromItem) Panel().OnItemClick(nullptr, hair);
        else Room()->OpenShop(hair.collection_id);
        ASSERT_TRUE(t.RunUntil([] { return Shop() && Settled(); })) << c.why;
        if (c.then == Then::SelectAnother) Shop()->createdShopItems.at(otherCollection)->OnClick();
        if (c.then == Then::Unlock) {
            // The count is written straight into the save data, past the shop, so the panel has to
            // be refreshed by hand to take it in.
            User::data().collectionUnlockCount[std::to_string(hair.collection_id)] = 99;
            Shop()->setDisplay->Refresh();
        }
        EXPECT_EQ(TryOnOffered(), c.offered) << c.why;
        // The handler is called even when the button is not offered, to show that it refuses by
        // itself and does not rely on the button being hidden.
        Shop()->OnTryOnButton();
        // The result is left unchecked on purpose: in three of the four cases the shop stays open
        // and this wait runs to its limit. The line below judges the outcome.
        t.RunUntil([] { return !Shop() && Settled(); }, 120);
        EXPECT_EQ(Shop() == nullptr, c.offered) << c.why << ": TRY ON closes the shop only when offered";
        EXPECT_EQ(Room()->triedOn().items().count(C::hair_1), c.offered ? 1u : 0u) << c.why;
        // A shop that stayed open is closed here, so each case ends with the room on top.
        if (Shop()) Shop()->OnKeyBack();
        ASSERT_TRUE(t.RunUntil([this] { return Top() == Room() && Settled(); })) << c.why;
    }
}

TEST_F(DressRoomTryOnTest, AnItemTriedOnFromTheShopIsShownAndItsUnlockIsTheShop)
{
    const CosmeticItemData hair = CollectionHair();
    auto doll = User::CreateCharacter();
    doll->GetEquipSlot(C::hair_1).SetEquipItem(Item(FREE_FRONT_HAIR));
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    SpaceInterstitials();
    Panel().OnItemClick(nullptr, hair);
    ASSERT_TRUE(t.RunUntil([] { return Shop() && Settled(); }));
    ASSERT_TRUE(TryOnOffered());
    // The tap goes through the button itself, where the test above calls the handler, so this also
    // covers the button being wired up.
    TapElement(Shop()->setDisplay->tryOnButton.Get());
    ASSERT_TRUE(t.RunUntil([this] { return Top() == Room() && Settled(); }));
    EXPECT_EQ(Shown(C::hair_1)->id, hair.id) << "the doll wears it";
    EXPECT_EQ(Worn(C::hair_1), FREE_FRONT_HAIR) << "the record does not";
    EXPECT_FALSE(User::HasItem(hair));
    ASSERT_NE(Room()->triedOn().Badge(C::hair_1), nullptr);
    EXPECT_TRUE(Room()->triedOn().Badge(C::hair_1)->activeSelf()) << "its tab has the badge";

    Room()->OnSaveButton();
    ASSERT_TRUE(t.RunUntil([] { return Question() && Settled(); }));
    EXPECT_EQ(Question()->m_PopupData->text, TryOnRack::SAVE_QUESTION);
    // Yes leads to a different place than for the reward hair: that one is paid for with a video,
    // while a collection's hair is unlocked in the shop.
    Answer(true);
    ASSERT_TRUE(t.RunUntil([] { return Shop() && Settled(); })) << "UNLOCK leads to the shop";
    EXPECT_EQ(Shop()->currentSelectedShopItem->collectionData().id, hair.collection_id);
    EXPECT_FALSE(TryOnOffered()) << "the item is on already";
}

TEST_F(DressRoomTryOnTest, ADollFromAPictureOpensTryingOnWhatIsLocked)
{
    auto doll = User::CreateCharacter();
    doll->GetEquipSlot(C::tshirt).SetEquipItem(Item(FREE_TOP));
    // The room is loaded directly because a notice comes up over it; the wait below looks for the
    // room and the dialog together. Of the two items passed, 57 is locked and tried on, while 72
    // is free and already worn, which leaves one try-on.
    Manager::Load(DressRoomController::DRESSROOM_SCENE_NAME,
                  DressRoomDoll::Make(doll, {REWARD_FRONT_HAIR, FREE_TOP}, "Made a doll from the picture."));
    ASSERT_TRUE(t.RunUntil([] { return Room() && Question() && Settled(); })) << "the notice, once the screen is shown";
    EXPECT_EQ(Question()->m_PopupData->text, "Made a doll from the picture.");
    EXPECT_EQ(Shown(C::hair_1)->id, REWARD_FRONT_HAIR);
    EXPECT_EQ(Room()->triedOn().items().size(), 1u) << "an owned item is not tried on";
}

TEST_F(DressRoomTryOnTest, AStageDollFromAPictureOpensTryingOnWhatWasHeldForIt)
{
    auto doll = User::CreateCharacter();
    doll->GetEquipSlot(C::tshirt).SetEquipItem(Item(FREE_TOP));
    ASSERT_TRUE(User::Save());
    // The items are held under the doll's id, and the handle made below carries none itself. Hair
    // 57 can therefore reach the room just by way of what is held here.
    DressRoomDoll::HoldTryOns(doll->id, {REWARD_FRONT_HAIR});
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    EXPECT_EQ(Shown(C::hair_1)->id, REWARD_FRONT_HAIR);
    EXPECT_EQ(Room()->triedOn().items().size(), 1u);
    EXPECT_NE(Worn(C::hair_1), REWARD_FRONT_HAIR) << "the record never wears it";
    EXPECT_FALSE(Stored(REWARD_FRONT_HAIR));
    EXPECT_TRUE(DressRoomDoll::HeldTryOns(doll->id).empty()) << "handed over once";
}

TEST_F(DressRoomTryOnTest, ATriedOnDressHidesTheSeparatesButTheRecordKeepsThem)
{
    // A reward dress, if the content has one; otherwise the rule is shown with a reward top over a dress.
    std::optional<CosmeticItemData> rewardDress;
    // The last reward dress found is used; which one does not matter to the rule.
    for (const auto& row : SQLDatabaseWrapper::GetCosmeticItemsByCategory(C::dress))
        if (row.IsRewardItem()) rewardDress = row;
    if (!rewardDress) GTEST_SKIP() << "the content has no reward dress";
    auto doll = User::CreateCharacter();
    doll->GetEquipSlot(C::tshirt).SetEquipItem(Item(FREE_TOP));
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    TryOnFromOffer(rewardDress->id);
    EXPECT_EQ(Shown(C::dress)->id, rewardDress->id);
    // The hidden top is checked at its renderer, where hiding shows as a missing sprite. The
    // record is checked apart from it, since look and record are meant to differ here.
    auto* top = dynamic_cast<GenericCosmeticDisplay*>(Doll().GetCosmeticDisplay(C::tshirt));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->m_SpriteRenderer->sprite, nullptr) << "the dress hides the top";
    EXPECT_EQ(Worn(C::tshirt), FREE_TOP) << "which the record keeps";
}

} // namespace
} // namespace game::test

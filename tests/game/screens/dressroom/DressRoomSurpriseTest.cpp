// "Surprise me" in the dress room: a look from the owned items of the real catalogue, shown on the doll,
// one undo step and one analytics event, the tabs' padlocks keeping their slots, and the look's recipe in
// the picture a save takes.
#include "support/DressRoomFixture.h"

#include "engine/render/Png.h"
#include "game/screens/dressroom/SurpriseControls.h"
#include "game/screens/gallery/PictureRecipes.h"
#include "game/screens/dressroom/SurpriseLook.h"

namespace game::test {
namespace {

constexpr int HAT = 155;   // a free hat of the content

class DressRoomSurpriseTest : public DressRoomFixture {
protected:
    SurpriseControls& Controls() { return *Room()->surpriseControls.Get(); }
    size_t SurpriseEvents()
    {
        size_t n = 0;
        for (const auto& r : sdk::AnalyticsSdk::Get().recent())
            if (r.value("type", "") == "event" && r.value("name", "") == std::string(SurpriseLook::EVENT_NAME)) ++n;
        return n;
    }
};

TEST_F(DressRoomSurpriseTest, ALookIsOwnedShownOneUndoStepAndOneEvent)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Room()->surpriseControls.Get(), nullptr);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        const CharacterData before = *Room()->characterData;
        const size_t steps = Room()->history().undoCount();
        const size_t events = SurpriseEvents();
        Room()->Surprise(seed);
        t.Frame();
        EXPECT_EQ(Room()->history().undoCount(), steps + (before == *Room()->characterData ? 0 : 1)) << "seed " << seed;
        EXPECT_EQ(SurpriseEvents(), events + 1) << "seed " << seed;
        for (const C category : Const::AvailableCategoriesInGame) {
            const int id = Worn(category);
            if (id <= 0) continue;
            const CosmeticItemData row = Item(id);
            EXPECT_TRUE(User::HasItem(row)) << "seed " << seed << ": item " << id << " is not owned";
            const CosmeticItemData* shown = Shown(category);
            ASSERT_NE(shown, nullptr) << "seed " << seed << ", " << ToString(category);
            EXPECT_EQ(shown->id, id) << "seed " << seed << ": the doll does not show its record";
        }
    }
    // Undo goes back one look at a time.
    const CharacterData last = *Room()->characterData;
    Room()->Surprise(99);
    ASSERT_NE(last, *Room()->characterData);
    Room()->Undo();
    EXPECT_EQ(last, *Room()->characterData);
}

TEST_F(DressRoomSurpriseTest, ATappedPadlockKeepsItsTab)
{
    ASSERT_NE(Open(), nullptr);
    TapItem(Item(HAT));
    const EquipSlotSaveData hat = Room()->characterData->GetEquipSlot(C::hat);
    engine::Button* lock = Controls().LockButton(C::hat);
    ASSERT_NE(lock, nullptr);
    lock->Press();   // the tab strip scrolls; the tap itself is the button's
    t.Frame();
    EXPECT_TRUE(Controls().IsLocked(C::hat));
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Room()->Surprise(seed);
        EXPECT_EQ(Room()->characterData->GetEquipSlot(C::hat), hat) << "seed " << seed;
        EXPECT_EQ(Shown(C::hat)->id, HAT);
    }
    lock->Press();
    EXPECT_FALSE(Controls().IsLocked(C::hat));
}

TEST_F(DressRoomSurpriseTest, TheButtonAndAPadlockTakeARealTap)
{
    ASSERT_NE(Open(), nullptr);
    const size_t events = SurpriseEvents();
    TapElement(Controls().button.Get());
    t.Frame();
    EXPECT_EQ(SurpriseEvents(), events + 1);
    // The first tab's padlock is in view; its tap locks, and is not the tab's.
    TapElement(Controls().LockButton(C::brows));
    t.Frame();
    EXPECT_TRUE(Controls().IsLocked(C::brows));
    const EquipSlotSaveData brows = Room()->characterData->GetEquipSlot(C::brows);
    TapElement(Controls().button.Get());
    t.Frame();
    EXPECT_EQ(Room()->characterData->GetEquipSlot(C::brows), brows);
}

TEST_F(DressRoomSurpriseTest, TheSavedPictureCarriesTheLooksRecipe)
{
    ASSERT_NE(Open(), nullptr);
    SpaceInterstitials();
    Room()->Surprise(7);
    t->prefs().SetInt(ShareScreenshotController::PREF_HAS_REVIEWED, 1);   // no rating prompt over it
    Room()->OnSaveButton();
    ShareScreenshotController* share = nullptr;
    ASSERT_TRUE(t.RunUntil([&] { return (share = dynamic_cast<ShareScreenshotController*>(Top())) && Settled(); }));
    ASSERT_TRUE(share->screenshotData);
    const PictureRecipes::Opened opened = PictureRecipes::ReadBytes(engine::Png::Encode(*share->screenshotData));
    ASSERT_TRUE(opened.recipe.has_value()) << opened.problem;
    const CharacterData* doll = Doll().GetCharacterData().get();
    PictureRecipe expected = PictureRecipe::ForDoll(*doll);
    expected.pixels = opened.recipe->pixels;
    EXPECT_EQ(*opened.recipe, expected);
}

} // namespace
} // namespace game::test

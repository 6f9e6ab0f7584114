// The dress room's layer buttons: the current tab's worn item one step past its neighbouring slot, as one
// undo step, stored with the doll and applied wherever the doll is drawn (the stage's doll and the cards'
// small doll alike).
#include "support/DressRoomFixture.h"

#include "game/doll/DollLayers.h"
#include "game/doll/GenericCosmeticDisplay.h"
#include "game/screens/dressroom/LayerNudgeControls.h"

namespace game::test {
namespace {

constexpr int BACK_HAIR = 60;

class DressRoomLayerTest : public DressRoomFixture {
protected:
    int32_t OrderOf(CharacterCosmeticControl& doll, C category)
    {
        auto* display = dynamic_cast<GenericCosmeticDisplay*>(doll.GetCosmeticDisplay(category));
        return display ? display->defaultSortingOrder : -1;
    }
};

TEST_F(DressRoomLayerTest, TheBackHairGoesOverTheBodyAndBack)
{
    auto doll = User::CreateCharacter();
    doll->GetEquipSlot(C::hair_2).SetEquipItem(Item(BACK_HAIR));
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    ASSERT_NE(Room()->layerControls.Get(), nullptr);
    TapTab(C::skin);
    EXPECT_TRUE(Room()->CanNudge(+1)) << "the body can go over its neighbour";
    TapTab(C::hat);
    t.Frame();
    EXPECT_FALSE(Room()->CanNudge(+1)) << "nothing worn in the hat slot";
    EXPECT_FALSE(Room()->layerControls->upButton->interactable);

    TapTab(C::hair_2);
    t.Frame();
    EXPECT_TRUE(Room()->layerControls->upButton->interactable);
    const size_t steps = Room()->history().undoCount();
    TapElement(Room()->layerControls->upButton.Get());
    t.Frame();
    EXPECT_EQ(doll->GetEquipSlot(C::hair_2).layer_nudge, 1);
    EXPECT_EQ(OrderOf(Doll(), C::hair_2), DollLayers::BODY + 1);
    EXPECT_EQ(Room()->history().undoCount(), steps + 1);
    EXPECT_FALSE(Room()->CanNudge(+1)) << "one step at most";

    // Any doll built from the record draws it there: the stage's and the card's.
    for (const std::string_view name : {DollTemplates::STAGE_DOLL, DollTemplates::CARD_DOLL}) {
        engine::GameObject* other = engine::GameObject::Instantiate(name);
        ASSERT_NE(other, nullptr) << name;
        auto* control = other->GetComponent<CharacterCosmeticControl>();
        control->Setup(doll);
        EXPECT_EQ(OrderOf(*control, C::hair_2), DollLayers::BODY + 1) << name;
        engine::GameObject::Destroy(other);
    }

    Room()->Undo();
    EXPECT_FALSE(doll->GetEquipSlot(C::hair_2).layer_nudge.has_value());
    EXPECT_EQ(OrderOf(Doll(), C::hair_2), DollLayers::HAIR_BACK);
    Room()->NudgeLayer(-1);
    EXPECT_EQ(OrderOf(Doll(), C::hair_2), DollLayers::WING - 1) << "under the wings";
    Room()->NudgeLayer(+1);
    EXPECT_FALSE(doll->GetEquipSlot(C::hair_2).layer_nudge.has_value()) << "back to its own place, stored as none";
}

} // namespace
} // namespace game::test

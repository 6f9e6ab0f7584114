// The colour picker's cases, and undo and redo across the slot rules, colour choices and drags, the step
// limit, the keys, and no analytics from either.
#include "support/DressRoomFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <functional>

namespace game::test {
namespace {

using Kiln::View::Manager;

// These ids tie the tests to the content. If an item there changes whether it can be coloured, the
// cases that expect the picker to open or stay shut change with it.
constexpr int PLAIN_TOP = 72;
constexpr int COLOURABLE_TOP = 71;
constexpr int PLAIN_PANTS = 113;
constexpr int COLOURABLE_PANTS = 118;
constexpr int COLOURABLE_DRESS = 95;
constexpr int FACE_DECO = 208;
constexpr int FOREHEAD_DECO = 213;
// The empty cell of the face decorations is an item of its own: choosing it leaves 5 in the slot,
// not NO_ITEM.
constexpr int NO_FACE_DECO = 5;
// Pure red is easy to recognise in a slot: its hue is stored as 0 and its full saturation as 255,
// which is what the tests below look for.
constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};

class DressRoomUndoTest : public DressRoomFixture {
protected:
    /// Opens the dress room on a saved doll wearing `items`.
    DressRoomController* OpenWearing(const std::vector<int>& items)
    {
        auto doll = User::CreateCharacter();
        // Each item goes to the slot of its own category, written into the record before the room
        // opens, so no tap and no undo step comes from dressing the doll.
        for (const int id : items) doll->GetEquipSlot(Item(id).GetItemCategory()).SetEquipItem(Item(id));
        return Open(DressRoomDoll::Make(doll));
    }
    // A reference into the live record: copy it to remember a state. Asking for a slot the doll
    // does not have yet adds it, which matters when whole records are compared.
    EquipSlotSaveData& Slot(C category) { return Room()->characterData->GetEquipSlot(category); }
    /// The highlighted cell's item id for a category (-1: none).
    int Highlighted(C category)
    {
        auto it = Panel().equippedItems.find(category);
        if (it == Panel().equippedItems.end() || !it->second.Get()) return -1;
        // An entry in the map is not enough; the cell counts as highlighted when its background is
        // switched on as well.
        return it->second->backgroundEquipped && it->second->backgroundEquipped->gameObject()->activeSelf()
                   ? it->second->itemData().id
                   : -1;
    }
    size_t ItemChangeReports() { return Reports("DressRoom_ItemChange").size(); }
    void CtrlKey(engine::Key key, bool shift = false)
    {
        // The modifiers go down before the key and come up after it, so the room sees them held
        // together. The frame at the end lets the releases take effect before the next
        // combination.
        input.input().InjectKey(engine::Key::LeftCtrl, true);
        if (shift) input.input().InjectKey(engine::Key::LeftShift, true);
        input.PressKey(key);
        if (shift) input.input().InjectKey(engine::Key::LeftShift, false);
        input.input().InjectKey(engine::Key::LeftCtrl, false);
        t.Frame();
    }
};

TEST_F(DressRoomUndoTest, ThePickerOpensOnlyForASlotThatShowsAColourableItem)
{
    struct Case {
        const char* why;
        std::vector<int> worn;
        // May be empty, which is why it is tested before the call; calling an empty std::function
        // throws.
        std::function<void()> before;
        C tab;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"a colourable tab", {COLOURABLE_TOP}, {}, C::tshirt, true},
        {"a plain item", {PLAIN_TOP}, {}, C::tshirt, false},
        {"a slot emptied by a dress", {COLOURABLE_TOP}, [this] { TapItem(Item(COLOURABLE_DRESS)); },
         C::tshirt, false},
        {"the face decorations, none colourable", {FACE_DECO}, {}, C::face_deco, false},
        {"a slot without a custom colour after another colour was chosen", {COLOURABLE_TOP, COLOURABLE_PANTS},
         [this] {
             // The top's tab is opened first so that the picker colours the top. The red must then
             // stay with it when the tab changes to the trousers.
             TapTab(C::tshirt);
             t.Frame();   // the panel listens to its control from its first frame on
             Picker().colorPicker->SetColor(RED);   // as a drag on the free colour control would
             t.Frame();
         },
         C::pants, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(OpenWearing(c.worn), nullptr) << c.why;
        if (c.before) c.before();
        // Copied after the preparing step, so the comparison below covers just the tap on the tab.
        const CharacterData before = *Room()->characterData;
        TapTab(c.tab);
        EXPECT_EQ(Room()->isPickerShown(), c.shown) << c.why;
        EXPECT_EQ(Picker().gameObject()->activeSelf(), c.shown) << c.why;
        // Half a second is the full length of the slide, so by now the doll stands at 2.0 beside
        // an open picker or at 0.0 without one.
        t.AdvanceSeconds(0.5);
        t.Frame();
        EXPECT_FLOAT_EQ(DollX(), c.shown ? 2.0f : 0.0f) << c.why;
        if (c.shown) {
            // Addresses are compared, not values: a picker working on a copy of the slot would
            // pass a comparison of contents and still colour nothing.
            EXPECT_EQ(Picker().equipSlotData, &Slot(c.tab)) << c.why << ": the picker colours that slot";
        }
        // The old items are read from the copy by its own key, the category's number as text,
        // because asking the record could add a slot.
        for (const C category : Const::AvailableCategoriesInGame)
            EXPECT_EQ(Worn(category), before.equipSlots.at(std::to_string(Const::CategoryToInt(category))).item_id)
                << c.why << ": a tab changes nothing the doll wears";
    }
    // The last case: showing the uncoloured slot gives it no colour, and the other keeps its red.
    EXPECT_FALSE(Slot(C::pants).HasCustomColor());
    EXPECT_NEAR(Slot(C::tshirt).color_sat, 255.0f, 0.5f);
    // The count covers all five cases together, so opening the picker and changing tabs must not
    // report a colour change.
    EXPECT_EQ(Reports("DressRoom_ColorPicker_SliderChanged").size(), 1u) << "only the one drag on the top";
}

TEST_F(DressRoomUndoTest, UndoPutsBackATopAndTrousersADressTookOffAndRedoDressesAgain)
{
    ASSERT_NE(OpenWearing({PLAIN_TOP, PLAIN_PANTS}), nullptr);
    // Taken before the tap, so the check at the end expects one report more: the tap's own.
    const size_t reports = ItemChangeReports();
    TapItem(Item(COLOURABLE_DRESS));
    ASSERT_EQ(Worn(C::tshirt), EquipSlotSaveData::NO_ITEM);
    ASSERT_EQ(Worn(C::dress), COLOURABLE_DRESS);
    EXPECT_TRUE(Room()->isPickerShown());

    // The one tap changed three slots, and a single undo has to put all three back.
    Room()->Undo();
    EXPECT_EQ(Worn(C::tshirt), PLAIN_TOP);
    EXPECT_EQ(Worn(C::pants), PLAIN_PANTS);
    EXPECT_EQ(Worn(C::dress), EquipSlotSaveData::NO_ITEM);
    ASSERT_NE(Shown(C::tshirt), nullptr);
    EXPECT_EQ(Shown(C::tshirt)->id, PLAIN_TOP) << "the look follows the record";
    EXPECT_EQ(Highlighted(C::tshirt), PLAIN_TOP) << "and so does the panel's highlight";
    EXPECT_EQ(Highlighted(C::dress), Const::emptySlotItemIDs.at(C::dress)) << "the dress page's empty cell";
    EXPECT_FALSE(Room()->isPickerShown()) << "no dress to colour any more";

    Room()->Redo();
    EXPECT_EQ(Worn(C::dress), COLOURABLE_DRESS);
    EXPECT_EQ(Worn(C::tshirt), EquipSlotSaveData::NO_ITEM);
    EXPECT_EQ(Worn(C::pants), EquipSlotSaveData::NO_ITEM);
    EXPECT_EQ(Highlighted(C::dress), COLOURABLE_DRESS);
    EXPECT_TRUE(Room()->isPickerShown()) << "the picker follows as after the tap";
    EXPECT_EQ(ItemChangeReports(), reports + 1) << "undo and redo send no analytics";
}

TEST_F(DressRoomUndoTest, UndoBringsBackTheFaceDecorationsTheEmptyItemCleared)
{
    ASSERT_NE(OpenWearing({FACE_DECO, FOREHEAD_DECO}), nullptr);
    // This one tap empties two slots in different ways: the face slot takes item 5, the forehead
    // slot becomes NO_ITEM. Both belong to one step.
    TapItem(Item(NO_FACE_DECO));
    ASSERT_EQ(Worn(C::face_deco), NO_FACE_DECO) << "the slot wears the empty item itself";
    ASSERT_EQ(Worn(C::foreheadDeco), EquipSlotSaveData::NO_ITEM);
    Room()->Undo();
    EXPECT_EQ(Worn(C::face_deco), FACE_DECO);
    EXPECT_EQ(Worn(C::foreheadDeco), FOREHEAD_DECO);
    EXPECT_EQ(Shown(C::foreheadDeco)->id, FOREHEAD_DECO);
    Room()->Redo();
    EXPECT_EQ(Worn(C::face_deco), NO_FACE_DECO);
    EXPECT_EQ(Worn(C::foreheadDeco), EquipSlotSaveData::NO_ITEM);
}

TEST_F(DressRoomUndoTest, AColourChoiceIsOneStepAndASliderDragIsOneStepToo)
{
    ASSERT_NE(OpenWearing({COLOURABLE_TOP}), nullptr);
    TapTab(C::tshirt);
    ASSERT_TRUE(Room()->isPickerShown());
    // A copy by value, to tell at the end whether the slot had a colour of its own before the
    // first choice.
    const EquipSlotSaveData before = Slot(C::tshirt);
    const size_t steps = Room()->history().undoCount();

    Picker().OnColorPaletteItemClick(RED);
    t.Frame();
    EXPECT_EQ(Room()->history().undoCount(), steps + 1);
    EXPECT_NEAR(Slot(C::tshirt).color_sat, 255.0f, 0.5f);

    // A drag: the pointer held while the colour changes over several frames, then let go.
    const engine::Vec2 stage{VIEW_WIDTH * 0.75f, VIEW_HEIGHT * 0.55f};
    // The colours are handed to the picker directly below; the press just supplies the held
    // pointer that keeps the step open. Without it the changes could not be told from separate
    // choices.
    input.Press(input.ScreenToWindow(stage));
    // Three colours on three frames would make three steps if each frame closed one.
    for (const float hue : {0.2f, 0.4f, 0.6f}) {
        Picker().OnColorSliderValueChange(engine::Color::HSVToRGB(hue, 1.0f, 1.0f));
        t.Frame();
    }
    EXPECT_EQ(Room()->history().undoCount(), steps + 1) << "the drag is under way, one step not yet ended";
    // Letting go is what ends the step, so the count moves from steps + 1 to steps + 2 on the
    // frame after this.
    input.Release(input.ScreenToWindow(stage));
    t.Frame();
    EXPECT_EQ(Room()->history().undoCount(), steps + 2);

    // The drag ended at hue 0.6. One undo must skip the 0.4 and 0.2 on the way and return to the
    // red's hue 0.
    Room()->Undo();
    EXPECT_NEAR(Slot(C::tshirt).color_hue, 0.0f, 0.5f) << "back to the red, before the whole drag";
    EXPECT_NEAR(Slot(C::tshirt).color_sat, 255.0f, 0.5f);
    Room()->Undo();
    EXPECT_EQ(Slot(C::tshirt).HasCustomColor(), before.HasCustomColor()) << "back to before the swatch";
    EXPECT_EQ(Slot(C::tshirt).item_id, COLOURABLE_TOP);
    // Two steps can be redone here, and one redo brings back the first of them, the swatch,
    // without the drag.
    Room()->Redo();
    EXPECT_NEAR(Slot(C::tshirt).color_sat, 255.0f, 0.5f);
    EXPECT_NEAR(Slot(C::tshirt).color_hue, 0.0f, 0.5f);
}

TEST_F(DressRoomUndoTest, HairFrontAndBackAreColouredTogetherWhileLinked)
{
    // Picks the first hair that can be coloured, belongs to no collection and is not the
    // category's empty item, so the doll can wear it without an unlock.
    const auto colourable = [](C category) {
        for (const auto& row : SQLDatabaseWrapper::GetCosmeticItemsByCategory(category))
            if (row.is_colorable && row.collection_id == 0 && !CosmeticItemData::IsEmptySlot(row.filename)) return row.id;
        throw std::runtime_error("the content has no free colourable hair");
    };
    const int front = colourable(C::hair_1);
    const int back = colourable(C::hair_2);
    // linked is the state wanted for the case. The link starts on, so the toggle is tapped just in
    // the cases that want it off.
    struct Case {
        const char* why;
        bool withBack;   // the doll wears a back hair too
        bool linked;
        C picked;
        bool frontColoured, backColoured;
    };
    const Case cases[] = {
        {"linked, the front picked: both", true, true, C::hair_1, true, true},
        {"linked, the back picked: both", true, true, C::hair_2, true, true},
        {"link off, the front picked: the front alone", true, false, C::hair_1, true, false},
        {"link off, the back picked: the back alone", true, false, C::hair_2, false, true},
        {"a front without a back: the front alone, no toggle", false, true, C::hair_1, true, false},
    };
    for (const Case& c : cases) {
        std::vector<int> worn{front};
        if (c.withBack) worn.push_back(back);
        ASSERT_NE(OpenWearing(worn), nullptr) << c.why;
        TapTab(c.picked);
        ASSERT_TRUE(Room()->isPickerShown()) << c.why;
        engine::GameObject* toggle = Picker().linkToggle.Get();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->activeInHierarchy(), c.withBack) << c.why << ": the toggle shows for a pair only";
        EXPECT_TRUE(Picker().linked) << c.why << ": on at first";
        if (!c.linked) {
            t.Frame();   // laid out, as the player sees it
            TapElement(toggle->GetComponent<engine::Button>());
        }
        EXPECT_EQ(Picker().linked, c.linked) << c.why;
        const int backItem = Slot(C::hair_2).item_id;   // the slot made before the record is copied
        // The whole record is kept, so the last check also notices a change to a slot that has
        // nothing to do with hair.
        const CharacterData before = *Room()->characterData;
        const size_t steps = Room()->history().undoCount();

        Picker().OnColorPaletteItemClick(RED);
        t.Frame();
        // With the link on, one pick writes two slots, yet it must count as one step, or a single
        // undo would leave the pair in different colours.
        EXPECT_EQ(Room()->history().undoCount(), steps + 1) << c.why << ": one pick, one step";
        EXPECT_EQ(Slot(C::hair_1).HasCustomColor(), c.frontColoured) << c.why;
        EXPECT_EQ(Slot(C::hair_2).HasCustomColor(), c.backColoured) << c.why;
        EXPECT_EQ(Slot(C::hair_1).item_id, front) << c.why;
        EXPECT_EQ(Slot(C::hair_2).item_id, backItem) << c.why << ": the slots keep their items";
        Room()->Undo();
        EXPECT_EQ(*Room()->characterData, before) << c.why << ": one undo takes the pick back from both";
    }
}

TEST_F(DressRoomUndoTest, ThirtyStepsAreKeptAndANewChangeClearsWhatCouldBeRedone)
{
    ASSERT_NE(OpenWearing({}), nullptr);
    // Three tops in turn mean that neighbouring taps differ, so each of them changes the slot and
    // makes a step.
    const std::vector<CosmeticItemData> tops = {Item(72), Item(73), Item(74)};
    for (int i = 0; i < 35; ++i) TapItem(tops[static_cast<size_t>(i) % tops.size()]);
    EXPECT_EQ(Room()->history().undoCount(), DressRoomHistory::MAX_STEPS);
    // Ten more undos than there are steps: those beyond the last must do nothing, neither changing
    // the doll nor adding to the redo count.
    for (int i = 0; i < 40; ++i) Room()->Undo();
    EXPECT_EQ(Room()->history().undoCount(), 0u);
    // Of 35 taps the first five steps have been dropped. The fifth tap had i = 4, and 4 % 3 = 1,
    // so the doll is back in top 73.
    EXPECT_EQ(Worn(C::tshirt), tops[4 % 3].id) << "the oldest kept step is the 6th tap: back to after the 5th";
    EXPECT_EQ(Room()->history().redoCount(), DressRoomHistory::MAX_STEPS);
    EXPECT_FALSE(Room()->redoButton->interactable == false);
    // A change made after undoing starts a new line of steps; the undone ones no longer fit it and
    // are cleared, which also greys out the button.
    TapItem(tops[0]);
    EXPECT_EQ(Room()->history().redoCount(), 0u);
    EXPECT_FALSE(Room()->redoButton->interactable);
}

TEST_F(DressRoomUndoTest, UndoAlsoTakesBackAReset)
{
    ASSERT_NE(OpenWearing({PLAIN_TOP, PLAIN_PANTS}), nullptr);
    Room()->OnResetButton();
    ASSERT_TRUE(t.RunUntil([] { return dynamic_cast<PopupController*>(Top()) && Settled(); }));
    // The reset asks first, and the doll is undressed after the OK. That has to count as one step,
    // as a single undo below must bring back both pieces.
    dynamic_cast<PopupController*>(Top())->OnOkButton();
    ASSERT_TRUE(t.RunUntil([] { return Top() == Room() && Settled(); }));
    ASSERT_EQ(Worn(C::tshirt), EquipSlotSaveData::NO_ITEM);
    Room()->Undo();
    EXPECT_EQ(Worn(C::tshirt), PLAIN_TOP);
    EXPECT_EQ(Worn(C::pants), PLAIN_PANTS);
}

TEST_F(DressRoomUndoTest, TheKeysUndoRedoAndSaveOnlyWhileTheRoomIsTheTopScreen)
{
    ASSERT_NE(OpenWearing({PLAIN_TOP}), nullptr);
    // Gives the keys a step to work on: undo leads to 72, redo back to 73.
    TapItem(Item(73));
    CtrlKey(engine::Key::Z);
    EXPECT_EQ(Worn(C::tshirt), PLAIN_TOP) << "Ctrl+Z";
    CtrlKey(engine::Key::Y);
    EXPECT_EQ(Worn(C::tshirt), 73) << "Ctrl+Y";
    // Undone once more so that the Ctrl+Shift+Z below has something to redo; otherwise 73 would be
    // worn whether the keys worked or not.
    CtrlKey(engine::Key::Z);
    CtrlKey(engine::Key::Z, true);
    EXPECT_EQ(Worn(C::tshirt), 73) << "Ctrl+Shift+Z";

    // A dialog on top takes the keys away.
    Manager::Add(PopupController::POPUP_SCENE_NAME, PopupData(PopupType::OK, std::string("hello")));
    ASSERT_TRUE(t.RunUntil([] { return dynamic_cast<PopupController*>(Top()) && Settled(); }));
    // The doll wears 73 with an undo waiting, so a key that got through would show at once as top
    // 72.
    CtrlKey(engine::Key::Z);
    EXPECT_EQ(Worn(C::tshirt), 73) << "not while a dialog is up";
    dynamic_cast<PopupController*>(Top())->OnOkButton();
    ASSERT_TRUE(t.RunUntil([] { return Top() == Room() && Settled(); }));

    SpaceInterstitials();
    CtrlKey(engine::Key::S);
    // A save sends one report for each category in the list, including those where this doll wears
    // little or nothing.
    EXPECT_EQ(Reports("DressRoom_SaveEquip").size(), Const::AvailableCategoriesInGame.size()) << "Ctrl+S saves";
    EXPECT_TRUE(t.RunUntil([] { return dynamic_cast<ShareScreenshotController*>(Top()) != nullptr; }));
}

} // namespace
} // namespace game::test

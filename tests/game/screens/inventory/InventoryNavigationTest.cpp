// Moving around the inventory: the equipped highlights, tab switching by tap and key (and the strip bringing
// the selected tab into view), scrolling by drag, wheel and keys, and scroll positions that stay per page.
#include "InventoryWorld.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/PinchToScale.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "engine/resources/ResourceStore.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DollTemplates.h"
#include "game/savedata/CharacterData.h"

#include <gtest/gtest.h>

namespace inventory_test {
namespace {

using game::InventoryDisplayControl;
using game::InventoryItem;

// Sweeps all the pages, so a highlight left behind anywhere shows up as an extra id. The ids
// arrive in page and cell order and are sorted so that a test can compare them with a sorted list;
// with nothing worn the result is empty.
std::vector<int> Highlighted(const InventoryDisplayControl& panel)
{
    std::vector<int> ids;
    for (auto& [category, page] : panel.inventoryTabs)
        for (auto& cell : page->orderedItems())
            if (cell->isEquipped()) ids.push_back(cell->itemData().id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The offset is 0 at the top and grows as the list moves up to show later rows. The category must
// be a key of inventoryTabs, since at() throws for a missing one.
float PageScroll(const InventoryDisplayControl& panel, CosmeticCategories category)
{
    return panel.inventoryTabs.at(category)->itemContainer->anchoredPosition.y;
}

TEST(InventoryHighlights, TheHighlightFollowsEachCategorysEquippedItem)
{
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    const auto smile = Item(39), bigSmile = Item(40), gem = Item(213), cap = Item(158);
    const auto eyesDeco = game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(C::eyesDeco).back();

    panel.OnItemEquipped(C::lip, &smile);
    EXPECT_EQ(Highlighted(panel), std::vector<int>{39});
    panel.OnItemEquipped(C::lip, &bigSmile);
    EXPECT_EQ(Highlighted(panel), std::vector<int>{40}) << "a second item of a category moves the highlight";
    // Besides the look on the cell, the panel keeps one cell per category in equippedItems; that
    // entry is how it finds the old highlight to switch off.
    EXPECT_EQ(panel.equippedItems.at(C::lip).Get(), Cell(panel, 40));

    // Decorations share a page but not a highlight: one cell per decoration category.
    panel.OnItemEquipped(C::foreheadDeco, &gem);
    panel.OnItemEquipped(C::eyesDeco, &eyesDeco);
    std::vector<int> expected{40, 213, eyesDeco.id};
    // The eyesDeco id is read from the catalogue, so its place among 40 and 213 is not known here;
    // sorting gives the order that Highlighted returns.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Highlighted(panel), expected);

    // An item the category's page has no cell for (here: a hat reported as lips) clears the old highlight.
    panel.OnItemEquipped(C::lip, &cap);
    // Just 40 goes: the two decorations belong to other categories and must stay lit.
    expected.erase(std::find(expected.begin(), expected.end(), 40));
    EXPECT_EQ(Highlighted(panel), expected);
    EXPECT_EQ(panel.equippedItems.at(C::lip).Get(), Cell(panel, 40)) << "the entry keeps pointing at the old cell";

    // Null does not mean that something was taken off: the call logs a warning and leaves the
    // highlights as they were.
    panel.OnItemEquipped(C::lip, nullptr);
    EXPECT_TRUE(world.log().Has(engine::LogLevel::Warning, "Item data null"));
    EXPECT_EQ(Highlighted(panel), expected) << "nothing changes";
}

TEST(InventoryHighlights, AnEquipInACategoryWithoutAPageClearsItsOldHighlight)
{
    InventoryWorld world;
    HostArgs args;
    args.tabs = {C::lip};
    args.categories = {C::lip};
    InventoryDisplayControl& panel = world.OpenHost(args);
    const auto smile = Item(39);
    panel.OnItemEquipped(C::lip, &smile);
    ASSERT_EQ(Highlighted(panel), std::vector<int>{39});
    // The same category, now with no page (the host rebuilt its panel without it).
    panel.Setup(std::vector<CosmeticCategories>{C::hat}, std::vector<CosmeticCategories>{C::hat});
    panel.equippedItems[C::lip] = Cell(panel, 158);   // the hat cell stands for the cell the entry held
    // Lit by hand, because with no lit cell on the panel the empty result below would hold even if
    // the old cell were left alone.
    Cell(panel, 158)->ToggleEquipped(true);
    panel.OnItemEquipped(C::lip, &smile);
    EXPECT_TRUE(Highlighted(panel).empty()) << "the old cell is off and no cell is highlighted";
}

TEST(InventoryHighlights, ADollSetUpAfterTheSubscriptionHighlightsEverythingItWears)
{
    InventoryWorld world;
    game::DollTemplates::Register();
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    auto record = std::make_shared<game::CharacterData>(3);
    record->GetEquipSlot(C::lip).SetEquipItem(Item(40));
    record->GetEquipSlot(C::foreheadDeco).SetEquipItem(Item(213));
    engine::GameObject* dollObject = world.app().resources().Instantiate(game::DollTemplates::STAGE_DOLL);
    ASSERT_NE(dollObject, nullptr);
    auto* doll = dollObject->GetComponent<game::CharacterCosmeticControl>();
    // The subscription has to be in place before Setup, because the equips raised during Setup are
    // what light the cells; a later subscriber would miss them. The panel is held as an ObjRef and
    // looked up at the time of the event, so the callback does nothing if the reference gives
    // null.
    doll->onItemEquip.Subscribe([ref = engine::ObjRef<InventoryDisplayControl>(&panel)](engine::Object*, CosmeticCategories c,
                                                                                        const game::CosmeticItemData* item) {
        if (auto* p = ref.Get()) p->OnItemEquipped(c, item);
    }).Release();
    doll->Setup(record);
    const std::vector<int> lit = Highlighted(panel);
    // Items 40 and 213 were put in the record above; 1 was not, so it has to come from what the
    // new record or the doll's set-up supplies. Other lit items are allowed.
    for (int id : {1, 40, 213}) EXPECT_NE(std::find(lit.begin(), lit.end(), id), lit.end()) << "item " << id;
}

TEST(InventoryTabs, ATapOnATabSwitchesThePageAndReportsTheCategory)
{
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    world.Tap(panel.inventoryTabButtons.at(C::hair_1).Get());
    EXPECT_EQ(panel.CurrentCategory(), C::hair_1);
    // Comparing the whole list also shows that opening the panel, which selects the first tab,
    // reported nothing.
    EXPECT_EQ(world.Host()->tabClicks, std::vector<CosmeticCategories>{C::hair_1});
    EXPECT_TRUE(panel.inventoryTabButtons.at(C::hair_1)->switchTabButton->isOn());
    EXPECT_FALSE(panel.inventoryTabButtons.at(C::skin)->switchTabButton->isOn());
    EXPECT_EQ(panel.inventoryTabButtons.at(C::hair_1)->AccessibleName(), "Hair Front, selected");
}

TEST(InventoryTabs, CtrlTabStepsThroughTheTabsAndTheStripKeepsTheSelectedTabInView)
{
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    // Sends one Ctrl+Tab, or Ctrl+Shift+Tab, as a keyboard would: the modifiers go down before Tab
    // and come up after it. They are released inside the helper so that the next call starts with
    // none held.
    auto ctrlTab = [&](bool shift) {
        world.input.input().InjectKey(engine::Key::LeftCtrl, true);
        if (shift) world.input.input().InjectKey(engine::Key::LeftShift, true);
        world.input.PressKey(engine::Key::Tab);
        if (shift) world.input.input().InjectKey(engine::Key::LeftShift, false);
        world.input.input().InjectKey(engine::Key::LeftCtrl, false);
        world.input.Frame();
    };
    ctrlTab(false);
    EXPECT_EQ(panel.CurrentCategory(), C::hair_1);
    ctrlTab(true);
    // From hair_1 the first backward step returns to skin, the first tab, and the second wraps
    // round to wing. With the forward step this gives the three reports checked below.
    ctrlTab(true);
    EXPECT_EQ(panel.CurrentCategory(), C::wing) << "backwards from the first wraps to the last";
    EXPECT_EQ(world.Host()->tabClicks, (std::vector<CosmeticCategories>{C::hair_1, C::skin, C::wing}))
        << "keys report the category as a tap does";

    world.input.Frames(2);
    // Read once and used for both checks, as the tabs move behind the viewport while it stays in
    // place. The half unit of slack absorbs rounding.
    const engine::Rect view = panel.tabStrip->viewport->frameScreenRect();
    const engine::Rect wing = panel.inventoryTabButtons.at(C::wing)->GetComponent<engine::RectTransform>()->frameScreenRect();
    EXPECT_GE(wing.x, view.x - 0.5f) << "the last tab was scrolled into view";
    EXPECT_LE(wing.xMax(), view.xMax() + 0.5f);
    ctrlTab(false);
    world.input.Frames(2);
    const engine::Rect skin = panel.inventoryTabButtons.at(C::skin)->GetComponent<engine::RectTransform>()->frameScreenRect();
    EXPECT_GE(skin.x, view.x - 0.5f) << "and back to the first";
}

TEST(InventoryScrolling, ADragThatStartsOnACellScrollsThePageAndTapsNothing)
{
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    ShowTab(world, panel, C::hat);
    InventoryItem* cell = panel.inventoryTabs.at(C::hat)->orderedItems()[1].Get();
    const engine::Vec2 from = world.input.ScreenToWindow(cell->GetComponent<engine::RectTransform>()->frameScreenRect().center());
    // Window y counts down from the top, so taking 180 away moves the pointer up. Starting on a
    // cell matters: the press lands on something that can be tapped, and the movement has to turn
    // it into a scroll.
    world.input.Drag(from, from - engine::Vec2{0.0f, 180.0f}, 12);
    world.input.Frames(30);
    EXPECT_GT(PageScroll(panel, C::hat), 100.0f) << "the page moved up under the finger";
    // An owned item would be reported to the host and an unowned one would open a popup or the
    // shop. Checking both outcomes means the test need not know which kind the cell holds.
    EXPECT_TRUE(world.Host()->itemClicks.empty());
    EXPECT_EQ(InventoryWorld::TopName(), InventoryHost::NAME) << "no offer, no shop";
}

TEST(InventoryScrolling, TheWheelOverTheShowroomsPanelScrollsItAndLeavesASelectedDollsScaleAlone)
{
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(ShowroomLists());
    // A doll on the stage that takes the wheel whenever the UI does not.
    engine::GameObject* doll = engine::GameObject::Create("Doll");
    auto* scaler = doll->AddComponent<engine::PinchToScale>();
    // Lets the scaler answer the wheel without a selection, so a missing selection cannot be the
    // reason why the scale stays put.
    scaler->requireSelected = false;
    world.input.Frame();

    const engine::RectTransform* pageRect = panel.inventoryTabs.at(C::background)->GetComponent<engine::RectTransform>();
    world.input.MoveTo(world.input.ScreenToWindow(pageRect->frameScreenRect().center()));
    world.input.Wheel({0.0f, -2.0f});   // towards the player: down the list
    world.input.Frames(20);
    EXPECT_GT(PageScroll(panel, C::background), 50.0f) << "the page scrolled";
    EXPECT_EQ(doll->transform().localScale().x, 1.0f) << "the UI took the wheel";

    // Over the stage the same wheel scales the doll: the panel is what kept it.
    world.input.MoveTo({135.0f, 60.0f});   // window points, from the top: the stage
    // This gives the unchanged scale above its meaning: the scaler does hear the wheel, and a
    // positive step enlarges the doll.
    world.input.Wheel({0.0f, 1.0f});
    EXPECT_GT(doll->transform().localScale().x, 1.0f);
}

TEST(InventoryScrolling, PageKeysScrollTheVisiblePageAndEachPageKeepsItsPlace)
{
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    ShowTab(world, panel, C::tshirt);
    engine::ScrollRect* scroll = panel.inventoryTabs.at(C::tshirt)->scrollRect.Get();
    // The visible height is the distance that one PageDown should cover, so it is read from the
    // view instead of being written as a number.
    const float screen = scroll->ViewBounds().height;
    world.input.PressKey(engine::Key::PageDown);
    world.input.Frames(2);
    EXPECT_NEAR(PageScroll(panel, C::tshirt), screen, 1.0f) << "one screenful";
    world.input.PressKey(engine::Key::End);
    world.input.Frames(2);
    // A normalized position of 0 is the bottom of the list, so this says that End reached the last
    // row.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 0.001f);
    world.input.PressKey(engine::Key::PageDown);
    world.input.Frames(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 0.001f) << "clamped at the end";
    world.input.PressKey(engine::Key::Home);
    world.input.Frames(2);
    EXPECT_NEAR(PageScroll(panel, C::tshirt), 0.0f, 0.5f);
    world.input.PressKey(engine::Key::PageDown);
    world.input.Frames(2);
    const float kept = PageScroll(panel, C::tshirt);
    // Guards the comparisons below: if kept were about 0, a page that had been reset to the top
    // would pass them as well.
    ASSERT_GT(kept, 1.0f);

    // Another page, then back: the tops page is where it was.
    ShowTab(world, panel, C::shoe);
    EXPECT_NEAR(PageScroll(panel, C::shoe), 0.0f, 0.5f) << "the shoe page has its own place";
    ShowTab(world, panel, C::tshirt);
    EXPECT_NEAR(PageScroll(panel, C::tshirt), kept, 0.5f);
    // Hidden and shown again, it is still there.
    panel.ToggleShow(false);
    // Half a second outlasts the 0.3 s slide, so the panel is at rest and the two buttons have
    // traded places before anything is read.
    world.t.AdvanceSeconds(0.5);
    EXPECT_TRUE(panel.showInventoryBtn->gameObject()->activeSelf());
    EXPECT_FALSE(panel.hideInventoryBtn->gameObject()->activeSelf());
    panel.ToggleShow(true);
    world.t.AdvanceSeconds(0.5);
    EXPECT_NEAR(PageScroll(panel, C::tshirt), kept, 0.5f);
    EXPECT_EQ(panel.CurrentCategory(), C::tshirt);
}

TEST(InventoryPanelSlide, TheShowAndHideButtonsSlideThePanelInThreeTenthsOfASecondOnRealTime)
{
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(ShowroomLists());
    auto* rect = panel.GetComponent<engine::RectTransform>();
    world.app().time().SetTimeScale(0.0f);   // a paused game still slides its UI
    world.Tap(panel.hideInventoryBtn.Get());
    world.t.AdvanceSeconds(0.15);
    EXPECT_LT(rect->anchoredPosition.y, -10.0f) << "on its way";
    // 0.15 + 0.2 = 0.35 s, a little past the slide's 0.3 s; the earlier reading was taken at the
    // halfway point.
    world.t.AdvanceSeconds(0.2);
    // The panel rests at y 0, so it has to travel down by more than its own height to be wholly
    // out of view.
    EXPECT_LT(rect->anchoredPosition.y, -rect->rect().height) << "out of view after 0.3 s";
    EXPECT_FALSE(panel.isShown());
    ASSERT_TRUE(panel.showInventoryBtn->gameObject()->activeSelf());
    world.input.Frame();
    world.Tap(panel.showInventoryBtn.Get());
    world.t.AdvanceSeconds(0.35);
    // An exact comparison, because the slide has to end on its resting place; a remainder from the
    // last step would leave the panel slightly off.
    EXPECT_EQ(rect->anchoredPosition.y, 0.0f);
    EXPECT_TRUE(panel.hideInventoryBtn->gameObject()->activeSelf());
    EXPECT_FALSE(panel.showInventoryBtn->gameObject()->activeSelf());
    world.app().time().SetTimeScale(1.0f);
}

} // namespace
} // namespace inventory_test

namespace inventory_test {
namespace {

TEST(InventoryScrolling, OnlyTheRowsInViewKeepTheirButtonsLive)
{
    InventoryWorld world;
    game::InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    ShowTab(world, panel, C::tshirt);
    game::InventoryTab& page = *panel.inventoryTabs.at(C::tshirt);
    const auto& cells = page.orderedItems();
    // With fewer cells the first and last rows could both be in view, and the checks on their
    // buttons would say nothing about rows that are not.
    ASSERT_GE(cells.size(), 16u) << "the tops page has rows out of view";
    EXPECT_TRUE(cells.front()->button->enabled());
    EXPECT_FALSE(cells.back()->button->enabled()) << "a row far below the view takes no per-frame work";
    ShowCell(world, panel, *cells.back());
    EXPECT_TRUE(cells.back()->button->enabled()) << "live once it scrolls into view";
    EXPECT_FALSE(cells.front()->button->enabled());
    world.Tap(cells.back().Get());
    world.t.Frames(30);
    // The outcome depends on the last item's ownership: owned, it is reported to the host;
    // otherwise another screen opens. Either one proves that the tap arrived.
    const bool reached = !world.Host()->itemClicks.empty() || InventoryWorld::TopName() != InventoryHost::NAME;
    EXPECT_TRUE(reached) << "the cell taps as before";
}

TEST(InventoryScrolling, CellsAndTabsShowAHoverLookUnderTheMouse)
{
    InventoryWorld world;
    game::InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    InventoryItem* cell = panel.inventoryTabs.at(C::skin)->orderedItems()[1].Get();
    game::InventoryTabButton* tab = panel.inventoryTabButtons.at(C::brows).Get();   // in view at first
    // Both are cast to Component, the base they share, so that one list can hold them and the same
    // steps run for a cell and for a tab.
    for (engine::Component* target : {static_cast<engine::Component*>(cell), static_cast<engine::Component*>(tab)}) {
        engine::Button* button = target->GetComponent<engine::Button>();
        EXPECT_EQ(button->currentState(), engine::Selectable::State::Normal);
        world.input.MoveTo(world.input.ScreenToWindow(target->GetComponent<engine::RectTransform>()->frameScreenRect().center()));
        world.t.AdvanceSeconds(0.2);
        EXPECT_EQ(button->currentState(), engine::Selectable::State::Highlighted);
        const engine::Graphic* face = button->targetGraphic.Get();
        ASSERT_NE(face, nullptr);
        // Pink has less green in it than white, so a green channel under 0.95 tells the wash from
        // an untinted face at 1.
        EXPECT_LT(face->tint.g, 0.95f) << "a pink wash";
        // Moving off to the corner has to undo the look, otherwise a cell the mouse had passed
        // over would stay lit.
        world.input.MoveTo({5.0f, 5.0f});
        world.t.AdvanceSeconds(0.2);
        EXPECT_EQ(button->currentState(), engine::Selectable::State::Normal);
    }
}

} // namespace
} // namespace inventory_test

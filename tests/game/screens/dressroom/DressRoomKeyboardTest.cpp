// The dress room played with the keyboard alone, over the shipped catalogue at the reference size: Tab walks
// the bar, the tabs with their padlocks and the items in view, Return on an item wears it and Return on Undo
// takes it off again, and Ctrl+Tab brings the next page's items within Tab's reach. Tab also reaches what the
// tab strip and a page scroll out of view, scrolling each into view as it gets there.
#include "support/DressRoomFixture.h"
#include "support/KeyboardWalk.h"

#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::test {
namespace {

class DressRoomKeyboardTest : public DressRoomFixture {
protected:
    DressRoomKeyboardTest() : DressRoomFixture(540, 960) {}

    engine::EventSystem& Events() { return engine::EventSystem::Current(); }
    std::string Focused() { return engine::test::FocusedWords(); }
    std::vector<std::string> TabRound() { return engine::test::TabRound(input); }
    /// Tabs from no focus to the control said as `words`; false when a round never reaches it.
    bool TabTo(const std::string& words)
    {
        Events().SetSelectedGameObject(nullptr);
        for (int i = 0; i < 60; ++i) {
            input.PressKey(engine::Key::Tab);
            if (Focused() == words) return true;
        }
        return false;
    }
    /// True when `object` lies wholly inside the scroll view's viewport, as computed now.
    static bool WhollyInView(engine::ScrollRect& scroll, engine::GameObject& object)
    {
        const engine::Rect view = scroll.viewRect()->ComputeScreenRect();
        const engine::Rect r = object.GetComponent<engine::RectTransform>()->ComputeScreenRect();
        const float slack = 0.5f;
        return r.x >= view.x - slack && r.xMax() <= view.xMax() + slack && r.y >= view.y - slack && r.yMax() <= view.yMax() + slack;
    }
    static bool Has(const std::vector<std::string>& words, const std::string& w)
    {
        return std::find(words.begin(), words.end(), w) != words.end();
    }
};

TEST_F(DressRoomKeyboardTest, TabWalksTheBarTheTabsAndTheItemsAndReturnWearsAndUndoes)
{
    ASSERT_NE(Open(), nullptr);
    const std::vector<std::string> first = TabRound();
    const std::vector<std::string> bar = {"Back", "Reset", "Shop", "Save", "Move up a layer", "Move down a layer", "Surprise me", "Hide the items"};
    ASSERT_GE(first.size(), bar.size() + 3);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(bar.size())), bar)
        << "nothing done yet: Undo and Redo are off and Tab passes them";
    const std::string skin = Panel().inventoryTabButtons.at(C::skin)->textName->text;
    EXPECT_EQ(first[bar.size()], skin) << "the tabs come after the bar";
    EXPECT_EQ(first[bar.size() + 1], skin + ", changed by Surprise me") << "each padlock right after its tab";

    // Each skin in view, the worn one said as worn; Return on another wears it.
    const int worn = Worn(C::skin);
    std::string other;
    for (const auto& [id, cell] : Panel().inventoryTabs.at(C::skin)->Items()) {
        if (id == worn || id == Const::TEST_DOLL_BODY_ID) continue;
        const std::string name = Item(id).GetDisplayName();
        if (Has(first, name)) other = name;
    }
    ASSERT_FALSE(other.empty()) << "Tab reached no other skin";
    EXPECT_TRUE(Has(first, Item(worn).GetDisplayName() + ", worn"));
    ASSERT_TRUE(TabTo(other));
    input.PressKey(engine::Key::Return);
    t.Frame();
    EXPECT_NE(Worn(C::skin), worn) << "Return on " << other << " did not wear it";
    EXPECT_EQ(Focused(), other + ", worn");

    // Undo is on now and Tab reaches it; Return on it takes the skin off again.
    const std::vector<std::string> second = TabRound();
    ASSERT_TRUE(Has(second, "Undo"));
    ASSERT_TRUE(TabTo("Undo"));
    input.PressKey(engine::Key::Return);
    t.Frame();
    EXPECT_EQ(Worn(C::skin), worn);

    // Ctrl+Tab opens the next page: Tab then reaches its items, and the first page's are gone from the round.
    input.PressKey(engine::Key::Tab, engine::Key::LeftCtrl);
    t.Frames(2);
    const std::vector<std::string> third = TabRound();
    EXPECT_FALSE(Has(third, other)) << "the skin page's items are still reached";
    bool nextPageItem = false;
    for (const auto& [category, page] : Panel().inventoryTabs) {
        if (category == C::skin || !page) continue;
        for (const auto& [id, cell] : page->Items())
            if (Has(third, Item(id).GetDisplayName()) || Has(third, Item(id).GetDisplayName() + ", worn")) nextPageItem = true;
    }
    EXPECT_TRUE(nextPageItem) << "Tab reached no item of the page Ctrl+Tab opened";
}

TEST_F(DressRoomKeyboardTest, TabReachesEveryCategoryTabInOrderScrollingTheStripToEach)
{
    ASSERT_NE(Open(), nullptr);
    engine::ScrollRect& strip = *Panel().tabStrip.Get();
    // The tabs as the strip lays them out, left to right.
    std::vector<engine::GameObject*> tabs;
    for (const auto& [category, button] : Panel().inventoryTabButtons)
        if (button) tabs.push_back(button->gameObject());
    std::sort(tabs.begin(), tabs.end(), [](engine::GameObject* a, engine::GameObject* b) {
        return a->GetComponent<engine::RectTransform>()->ComputeScreenRect().x < b->GetComponent<engine::RectTransform>()->ComputeScreenRect().x;
    });
    ASSERT_GE(tabs.size(), 2u);
    ASSERT_FALSE(WhollyInView(strip, *tabs.back())) << "the strip shows every tab: nothing to scroll to";

    Events().SetSelectedGameObject(tabs.front(), true);
    t.Frame();
    size_t next = 1;
    for (int i = 0; i < 80 && next < tabs.size(); ++i) {
        input.PressKey(engine::Key::Tab);
        engine::GameObject* focused = Events().currentSelectedGameObject();
        ASSERT_NE(focused, nullptr);
        // Padlocks and marks sit inside their tab's cell: every stop before the last tab is in the strip.
        ASSERT_TRUE(focused->IsChildOf(strip.content.Get()->gameObject())) << "Tab left the strip at " << Focused();
        if (focused != tabs[next]) continue;
        EXPECT_TRUE(WhollyInView(strip, *focused)) << "the strip did not scroll to " << Focused();
        ++next;
    }
    EXPECT_EQ(next, tabs.size()) << "Tab stopped before the last tab";

    // Shift+Tab walks back to the first tab, showing it again.
    for (int i = 0; i < 80 && Events().currentSelectedGameObject() != tabs.front(); ++i) input.PressKey(engine::Key::Tab, engine::Key::LeftShift);
    ASSERT_EQ(Events().currentSelectedGameObject(), tabs.front());
    EXPECT_TRUE(WhollyInView(strip, *tabs.front()));
}

TEST_F(DressRoomKeyboardTest, TabReachesTheLastCellOfTheFullestPageAndReturnWearsIt)
{
    ASSERT_NE(Open(), nullptr);
    C fullest{};
    size_t most = 0;
    for (const auto& [category, page] : Panel().inventoryTabs)
        if (page && page->orderedItems().size() > most) {
            most = page->orderedItems().size();
            fullest = category;
        }
    InventoryTab& page = *Panel().inventoryTabs.at(fullest).Get();
    // Open the page with the keyboard: Return on its tab.
    Events().SetSelectedGameObject(Panel().inventoryTabButtons.at(fullest)->gameObject(), true);
    input.PressKey(engine::Key::Return);
    t.Frames(2);
    ASSERT_EQ(Panel().CurrentTab(), &page);
    engine::ScrollRect& scroll = *page.scrollRect.Get();
    const auto& cells = page.orderedItems();
    ASSERT_FALSE(WhollyInView(scroll, *cells.back()->gameObject())) << "the page shows every item: nothing to scroll to";

    // Tab on from the page's first cell: each cell in display order, the view scrolled to each, up to the last.
    Events().SetSelectedGameObject(cells.front()->button->gameObject(), true);
    t.Frame();
    size_t next = 1;
    for (int i = 0; i < 4 * static_cast<int>(cells.size()) && next < cells.size(); ++i) {
        input.PressKey(engine::Key::Tab);
        engine::GameObject* focused = Events().currentSelectedGameObject();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(focused->IsChildOf(page.itemContainer.Get()->gameObject())) << "Tab left the page at " << Focused();
        if (focused != cells[next]->button->gameObject()) continue;
        EXPECT_TRUE(WhollyInView(scroll, *cells[next]->gameObject())) << "the page did not scroll to " << Focused();
        ++next;
    }
    ASSERT_EQ(next, cells.size()) << "Tab stopped at cell " << next << " of " << cells.size();

    // Past the last cell Tab goes on to what follows the page, not back into it.
    input.PressKey(engine::Key::Tab);
    ASSERT_NE(Events().currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(Events().currentSelectedGameObject()->IsChildOf(page.itemContainer.Get()->gameObject()));
    input.PressKey(engine::Key::Tab, engine::Key::LeftShift);
    ASSERT_EQ(Events().currentSelectedGameObject(), cells.back()->button->gameObject());

    // Return on the last free cell wears it (Shift+Tab back to it when the last one must be unlocked first).
    size_t wear = cells.size() - 1;
    while (wear > 0 && !cells[wear]->itemData().IsFreeItem()) --wear;
    ASSERT_TRUE(cells[wear]->itemData().IsFreeItem());
    for (int i = 0; i < 4 * static_cast<int>(cells.size()) && Events().currentSelectedGameObject() != cells[wear]->button->gameObject(); ++i)
        input.PressKey(engine::Key::Tab, engine::Key::LeftShift);
    ASSERT_EQ(Events().currentSelectedGameObject(), cells[wear]->button->gameObject());
    const CosmeticItemData& item = cells[wear]->itemData();
    input.PressKey(engine::Key::Return);
    t.Frame();
    EXPECT_EQ(Worn(Const::IntToCategory(item.category_id)), item.id) << "Return on " << item.GetDisplayName() << " did not wear it";
}

} // namespace
} // namespace game::test

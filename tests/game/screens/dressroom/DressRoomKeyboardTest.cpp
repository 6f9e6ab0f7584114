// The dress room played with the keyboard alone, over the shipped catalogue at the reference size: Tab walks
// the bar, the tabs with their padlocks and the items in view, Return on an item wears it and Return on Undo
// takes it off again, and Ctrl+Tab brings the next page's items within Tab's reach.
#include "support/DressRoomFixture.h"
#include "support/KeyboardWalk.h"

#include "engine/input/Key.h"
#include "engine/ui/EventSystem.h"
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

} // namespace
} // namespace game::test

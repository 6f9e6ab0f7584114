// Keys the event system leaves to the screens: Ctrl+Tab switches a screen's tabs, so it moves no focus.
#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(EventSystemScreenKeys, CtrlTabMovesNoFocusWhilePlainTabStillDoes)
{
    UiTestScene s;
    int a = 0, b = 0;
    UiTestScene::MakeButton(s.root, "A", {10, 800}, {200, 80}, &a);
    UiTestScene::MakeButton(s.root, "B", {10, 700}, {200, 80}, &b);
    s.Frame();
    s.Key(Key::Tab, Key::LeftCtrl);
    EXPECT_EQ(s.events().currentSelectedGameObject(), nullptr) << "Ctrl+Tab is the screen's";
    s.Key(Key::Tab);
    ASSERT_NE(s.events().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "A");
    s.Key(Key::Tab, Key::RightCtrl);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "A") << "the focus stays where it was";
}

} // namespace
} // namespace engine::test

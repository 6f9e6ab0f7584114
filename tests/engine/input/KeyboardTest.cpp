// Keys, typed text and the wheel, frame by frame; and the key names the automation script uses.
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Injects keys, text and wheel movement, runs frames, and compares what Input reports after each
// one. The first two tests build a TestApp, then a driver on top of it, and read the shared Input;
// state must be read before the next frame replaces it. The last test only looks up names and
// needs no app.
TEST(Keyboard, KeysAreDownForOneFrameHeldUntilUpAndBackIsEscapeOrAndroidBack)
{
    TestApp t;
    InputDriver driver(t);
    Input& in = Input::Get();
    struct Case { const char* why; Key pressed; Key queried; bool down; };
    const Case cases[] = {
        {"escape is the back key", Key::Escape, Key::Back, true},
        {"android back is the back key", Key::AndroidBack, Key::Back, true},
        {"escape is also itself", Key::Escape, Key::Escape, true},
        {"return is not back", Key::Return, Key::Back, false},
        {"a letter is itself", Key::Q, Key::Q, true},
    };
    for (const Case& c : cases) {
        in.InjectKey(c.pressed, true);
        driver.Frame();
        EXPECT_EQ(in.GetKeyDown(c.queried), c.down) << c.why;
        EXPECT_EQ(in.GetKey(c.queried), c.down) << c.why << " (held)";
        // Nothing is injected before this frame, so it separates the two states: the down flag
        // must drop while the held flag stays.
        driver.Frame();
        EXPECT_FALSE(in.GetKeyDown(c.queried)) << c.why << ": down lasts one frame";
        EXPECT_EQ(in.GetKey(c.queried), c.down) << c.why << ": still held";
        // The cases share one Input and Escape is pressed in two of them, so each must release its
        // key before the next begins.
        in.InjectKey(c.pressed, false);
        driver.Frame();
        EXPECT_EQ(in.GetKeyUp(c.queried), c.down) << c.why << " (up)";
        EXPECT_FALSE(in.GetKey(c.queried)) << c.why;
    }
    // A repeat is no new down, but a text field sees it.
    in.InjectKey(Key::Backspace, true);
    in.InjectKey(Key::Backspace, true, /*repeat=*/true);
    driver.Frame();
    EXPECT_TRUE(in.GetKeyDown(Key::Backspace));
    // Stops the test when the size is wrong, because the next line indexes the second entry.
    ASSERT_EQ(in.keyPresses().size(), 2u);
    EXPECT_TRUE(in.keyPresses()[1].repeat);
}

TEST(Keyboard, TypedTextAndWheelArriveInTheirFrame)
{
    TestApp t;
    InputDriver driver(t);
    Input& in = Input::Get();
    const std::string text = "Héllo, doll number 42! A name long enough to need two text events";
    // No Frame call follows, so the whole text must be readable once Type returns, its pieces
    // joined in order.
    driver.Type(text);
    EXPECT_EQ(in.inputString(), text);
    driver.Frame();
    EXPECT_EQ(in.inputString(), "");
    driver.Wheel({0.0f, -2.5f});
    EXPECT_FLOAT_EQ(in.mouseScrollDelta().y, -2.5f);
    driver.Frame();
    EXPECT_FLOAT_EQ(in.mouseScrollDelta().y, 0.0f);
}

TEST(Keyboard, ScriptKeyNames)
{
    struct Case { const char* name; std::optional<Key> key; };
    const Case cases[] = {
        {"back", Key::AndroidBack}, {"Escape", Key::Escape}, {"esc", Key::Escape}, {"return", Key::Return},
        {"enter", Key::Return}, {"tab", Key::Tab}, {"space", Key::Space}, {"a", Key::A}, {"Z", Key::Z},
        {"7", Key::Alpha7}, {"f1", Key::F1}, {"F12", Key::F12}, {"f13", std::nullopt}, {"f", Key::F},
        {"", std::nullopt}, {"ab", std::nullopt}, {"backspace", Key::Backspace},
    };
    // Comparing optionals covers unknown names too: "f" is the letter, "f1" a function key, and
    // "f13" must give nullopt.
    for (const Case& c : cases) EXPECT_EQ(keys::FromName(c.name), c.key) << "'" << c.name << "'";
}

} // namespace
} // namespace engine::test

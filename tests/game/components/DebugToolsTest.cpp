// The debug tools: the debug mode only in a development build, one debug manager per run, objects hidden
// outside debug mode, the frame-rate line and fast forward.
#include "game/components/DebugInfoScript.h"
#include "game/components/DebugManager.h"
#include "game/components/DebugModeToggle.h"
#include "game/components/DebugSwitchActive.h"
#include "game/components/ErrorDialog.h"
#include "game/components/ShowDirectInfo.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace Thimble {
namespace {

using engine::GameObject;
using engine::test::TestApp;
using engine::test::TestAppOptions;

// Drives the debug components inside a TestApp and reads what they leave behind: a static flag, an
// object's active state, label text or the time scale. Typically a case builds an object, attaches
// the component, steps frames by hand and checks the result. The build kind is fixed by
// TestAppOptions before the app exists, since the same debug switch gives a different answer in a
// release build. That switch is static in DebugManager, so the cases that depend on it press or
// set it themselves.
engine::Button* MakeToggleButton(TestApp& t)
{
    GameObject* object = GameObject::Create("DebugButton");
    object->AddComponent<engine::RectTransform>();
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<DebugModeToggle>();
    t.Frame();
    return button;
}

TEST(DebugManager, TheToggleWorksOnlyInADevelopmentBuild)
{
    struct Case { const char* why; bool development; bool afterOnePress; };
    const Case cases[] = {
        {"a release build is never in debug mode", false, false},
        {"a development build follows the toggle", true, true},
    };
    for (const auto& c : cases) {
        TestAppOptions options;
        options.developmentBuild = c.development;
        TestApp t(options);
        engine::Button* button = MakeToggleButton(t);
        EXPECT_FALSE(DebugManager::IsDebugMode()) << c.why << ": every start begins off";
        button->Press();
        // After one press the switch is on in both rows, yet the release row still expects false:
        // the mode is the switch combined with the build kind, not the switch alone.
        EXPECT_EQ(DebugManager::IsDebugMode(), c.afterOnePress) << c.why;
        EXPECT_TRUE(DebugManager::forceDebugMode()) << c.why << ": the switch itself flips";
        button->Press();
        EXPECT_FALSE(DebugManager::IsDebugMode()) << c.why;
    }
}

TEST(DebugManager, ASecondManagerDestroysItselfAndTheFirstStaysRegistered)
{
    TestApp t;
    // The second manager is created by the scene's own set-up, so it appears during the load,
    // while the first one is still registered.
    engine::SceneManager::RegisterScene("DebugToolsNext", [](engine::Scene&) {
        GameObject::Create("LaterManager")->AddComponent<DebugManager>();
    });
    GameObject* parent = GameObject::Create("Holder");
    // No frame runs before the parent check, so the move to the top level has to happen while the
    // component is being added. Left under Holder, the manager would go away with the old scene.
    auto* first = GameObject::Create("Manager", parent)->AddComponent<DebugManager>();
    EXPECT_EQ(first->gameObject()->parent(), nullptr) << "moved to the top level";
    ASSERT_NE(t.LoadSceneAndWait("DebugToolsNext"), nullptr);
    // Gives the duplicate's removal a frame to finish before it is looked up by name.
    t.Frame();
    EXPECT_EQ(DebugManager::instance(), first) << "survived the load and is still the one";
    EXPECT_EQ(GameObject::Find("LaterManager"), nullptr);
}

TEST(DebugSwitchActive, DecidesOnceWhenCreated)
{
    struct Case { const char* why; DebugSwitchActive::Modes mode; bool development; bool debugOn; bool visible; };
    // IsDebugMode needs both the build and the switch, so the third row hides although the switch
    // is on. ShowInDebugBuild looks at the build alone: the fourth row stays visible with the
    // switch off.
    const Case cases[] = {
        {"Unset hides outside debug mode", DebugSwitchActive::Modes::Unset, true, false, false},
        {"ShowOnlyInDebugMode stays in debug mode", DebugSwitchActive::Modes::ShowOnlyInDebugMode, true, true, true},
        {"ShowOnlyInDebugMode hides in a release build", DebugSwitchActive::Modes::ShowOnlyInDebugMode, false, true, false},
        {"ShowInDebugBuild stays in a development build", DebugSwitchActive::Modes::ShowInDebugBuild, true, false, true},
        {"ShowInDebugBuild hides in a release build", DebugSwitchActive::Modes::ShowInDebugBuild, false, false, false},
    };
    for (const auto& c : cases) {
        TestAppOptions options;
        options.developmentBuild = c.development;
        TestApp t(options);
        // The switch must be set before the object is built, because the component reads it once,
        // when the build scope closes.
        DebugManager::SetForceDebugMode(c.debugOn);
        GameObject* object = nullptr;
        {
            // Holds back the component's start-up until the closing brace, so that mode is already
            // set when the decision is made. Without the scope each row would be decided with the
            // default mode.
            GameObject::BuildScope scope;
            object = GameObject::Create("DebugOnly");
            object->AddComponent<DebugSwitchActive>()->mode = c.mode;
        }
        EXPECT_EQ(object->activeSelf(), c.visible) << c.why;
        // Turns the switch to the opposite value and runs a frame. The first row goes from off to
        // on here and must still be hidden.
        DebugManager::SetForceDebugMode(!c.debugOn);
        t.Frame();
        EXPECT_EQ(object->activeSelf(), c.visible) << c.why << ": not decided again";
    }
}

TEST(DebugInfoScript, TheFrameRateLineChangesOncePerInterval)
{
    TestApp t;
    GameObject* object = GameObject::Create("Info");
    auto* label = GameObject::Create("Fps", object)->AddComponent<engine::Text>();
    auto* info = object->AddComponent<Helper::DebugInfoScript>();
    info->fps = label;
    info->ToggleFPS(true);
    // Frames of 1/16 s (exact in binary): eight fill the 0.5 s interval, the ninth closes it.
    auto frame = [&] {
        t->Advance(0.0625);
        t->Tick();
    };
    // The eighth frame brings the total to exactly 0.5 s and the line still shows 0, so reaching
    // the interval is not enough: it has to be passed.
    for (int i = 0; i < 8; ++i) {
        frame();
        EXPECT_EQ(label->text, "FPS: 0, Monster spawned: 0") << "frame " << i + 1;
    }
    frame();
    // Frames of 0.0625 s come at 1 / 0.0625 = 16 a second.
    EXPECT_EQ(label->text, "FPS: 16, Monster spawned: 0");
    // The counter restarts with each closed interval, otherwise frames of the last interval would
    // be counted again in the next figure.
    EXPECT_EQ(info->m_frameCounter, 0);
    t->time().SetTimeScale(5.0f);   // the frame rate is real time: fast forward does not change it
    // On game time each frame would last 0.0625 * 5 = 0.3125 s, so the second one would already
    // close the interval and the line would drop to about 3.
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(label->text, "FPS: 16, Monster spawned: 0");
    // Switching off clears the label at once, before another frame; the frame after it shows that
    // the update does not write it again.
    info->ToggleFPS(false);
    EXPECT_EQ(label->text, "");
    frame();
    EXPECT_EQ(label->text, "") << "no line while off";
}

TEST(DebugInfoScript, FastForwardStepsThroughThreeFiveSevenAndBackToOne)
{
    TestApp t;
    auto* info = GameObject::Create("Info")->AddComponent<Helper::DebugInfoScript>();
    const float expected[] = {3.0f, 5.0f, 7.0f, 1.0f};
    for (float scale : expected) {
        // The argument is true each time, so it does not choose the speed. Each call moves one
        // step on from the current one, 1 to 3 to 5 to 7 and back to 1, which makes the order of
        // the expected values matter.
        info->ToggleFastForward(true);
        EXPECT_EQ(t->time().timeScale(), scale);
    }
}

TEST(DebugInfoScript, TheMenuFollowsToggleMenu)
{
    TestApp t;
    auto* info = GameObject::Create("Info")->AddComponent<Helper::DebugInfoScript>();
    GameObject* menu = GameObject::Create("Menu");
    info->debugMenu = menu;
    // A new object starts active, so hiding comes first: showing it first would pass even if the
    // call did nothing.
    info->ToggleMenu(false);
    EXPECT_FALSE(menu->activeSelf());
    info->ToggleMenu(true);
    EXPECT_TRUE(menu->activeSelf());
}

TEST(ErrorDialog, SurvivesLoadsAndCollectsText)
{
    TestApp t;
    engine::SceneManager::RegisterScene("DebugToolsEmpty", [](engine::Scene&) {});
    GameObject* parent = GameObject::Create("Parent");
    GameObject* object = GameObject::Create("Error", parent);
    auto* dialog = object->AddComponent<ErrorDialog>();
    // The label is a child of the dialog's object, so it survives the load together with it.
    dialog->errorText = GameObject::Create("Label", object)->AddComponent<engine::Text>();
    t.Frame();
    ASSERT_NE(t.LoadSceneAndWait("DebugToolsEmpty"), nullptr);
    // The reference turns false once the dialog is destroyed, so it can still be tested after
    // Close, when the raw pointer can no longer be used.
    engine::ObjRef<ErrorDialog> ref(dialog);
    ASSERT_TRUE(ref);
    dialog->SetText("Atlas missing");
    // SetText replaces the text and AddText appends to it, giving one joined string.
    dialog->AddText(": hat");
    EXPECT_EQ(dialog->errorText->text, "Atlas missing: hat");
    dialog->Close();
    t.Frame();
    EXPECT_FALSE(ref);
}

TEST(ShowDirectInfo, MakesItsOwnOverlayAndRewritesTheLabelOnlyOnChange)
{
    TestApp t;
    auto* info = GameObject::Create("DirectInfo")->AddComponent<ShowDirectInfo>();
    // No frame has run yet: the canvas and the label must exist as soon as the component is added.
    ASSERT_TRUE(info->m_Canvas);
    ASSERT_TRUE(info->m_Text);
    info->SetText(42);
    EXPECT_EQ(info->m_Text->text, "42");
    // Marks the label behind the component's back. The next SetText compares with currentText,
    // still "42", and not with the label, so the mark stays. The number 42 and the string "42"
    // count as the same text.
    info->m_Text->text = "touched";
    info->SetText("42");
    EXPECT_EQ(info->m_Text->text, "touched") << "same text: the label is not written";
    info->SetText(2.5);
    EXPECT_EQ(info->m_Text->text, "2.5");
    EXPECT_EQ(info->currentText, "2.5");
}

} // namespace
} // namespace Thimble

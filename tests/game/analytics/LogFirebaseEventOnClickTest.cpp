// The click reporter: one event per click or toggle change, the toggle-off name, manual wiring, and the
// authoring check of a development build.
#include "game/analytics/LogFirebaseEventOnClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/analytics/FirebaseManager.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GameObject;
using engine::test::TestApp;
using engine::test::TestAppOptions;

// Waits for readiness itself, since an event reported earlier would be dropped and the tests below
// would find an empty list.
void BecomeReady(TestApp& t)
{
    sdk::AnalyticsSdk::Get().settings.latencySeconds = 0.0;
    FirebaseManager::CreateInstance();
    ASSERT_TRUE(t.RunUntil([] { return FirebaseManager::FirebaseReady(); }));
}

// Fit only for tests that send events: a screen view record has "screen_name" instead of "name",
// so the lookup would find no such key.
std::vector<std::string> EventNames()
{
    std::vector<std::string> names;
    for (const auto& r : sdk::AnalyticsSdk::Get().recent()) names.push_back(r["name"].get<std::string>());
    return names;
}

// The control type is deduced from the out-parameter. The reporter's type and auto-add flag are
// set while the build scope is still open, and the authoring test expects its log line as soon as
// this function returns, without a frame. The event names are left to the caller, who sets them
// before the first frame.
template <class Control>
LogFirebaseEventOnClick* MakeReporter(Control** control, LogFirebaseEventOnClick::UIType type, bool autoAdd = true)
{
    GameObject::BuildScope scope;
    GameObject* object = GameObject::Create("Reported");
    object->AddComponent<engine::RectTransform>();
    *control = object->AddComponent<Control>();
    auto* reporter = object->AddComponent<LogFirebaseEventOnClick>();
    reporter->uiType = type;
    reporter->autoAddListener = autoAdd;
    return reporter;
}

TEST(LogFirebaseEventOnClick, EachClickSendsOneEvent)
{
    TestApp t;
    BecomeReady(t);
    engine::Button* button = nullptr;
    MakeReporter(&button, LogFirebaseEventOnClick::UIType::Button)->eventName = "Showroom_Settings_Click";
    // The presses come after a frame, by which time the automatically added listener is expected
    // to be in place.
    t.Frame();
    button->Press();
    button->Press();
    // The same name twice: repeated clicks are not merged.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Showroom_Settings_Click", "Showroom_Settings_Click"}));
}

// The new value chooses the name: true sends eventName and false sends eventName_ToggleOff.
// Exactly two entries are expected, so attaching the listener must not report anything by itself.
TEST(LogFirebaseEventOnClick, AToggleSendsItsOnAndOffNames)
{
    TestApp t;
    BecomeReady(t);
    engine::Toggle* toggle = nullptr;
    auto* reporter = MakeReporter(&toggle, LogFirebaseEventOnClick::UIType::Toggle);
    reporter->eventName = "Music_On";
    reporter->eventName_ToggleOff = "Music_Off";
    t.Frame();
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Music_On", "Music_Off"}));
}

TEST(LogFirebaseEventOnClick, WithoutAutoAddListenerNothingIsAttached)
{
    TestApp t;
    BecomeReady(t);
    engine::Button* button = nullptr;
    auto* reporter = MakeReporter(&button, LogFirebaseEventOnClick::UIType::Button, false);
    t.Frame();
    button->Press();
    EXPECT_TRUE(EventNames().empty());
    // LogClick does not depend on autoAddListener. No name was given, so the event goes out under
    // the default, "Unset".
    reporter->LogClick();   // a scene may wire it by hand
    EXPECT_EQ(EventNames(), std::vector<std::string>{"Unset"});
}

TEST(LogFirebaseEventOnClick, ADevelopmentBuildReportsAMissingControl)
{
    struct Case { const char* why; bool development; LogFirebaseEventOnClick::UIType type; const char* line; };
    const Case cases[] = {
        {"a button reporter on a toggle", true, LogFirebaseEventOnClick::UIType::Button,
         "Reported LogFirebaseEventOnClick No button component"},
        {"a release build runs no authoring check", false, LogFirebaseEventOnClick::UIType::Button, nullptr},
    };
    // The app is built before the reporter in each pass because the build kind is an option of the
    // app. Both cases have the same mismatch, a button reporter on a toggle, so only
    // developmentBuild decides between one line and none.
    for (const auto& c : cases) {
        TestAppOptions options;
        options.developmentBuild = c.development;
        TestApp t(options);
        engine::Toggle* toggle = nullptr;
        MakeReporter(&toggle, c.type);
        EXPECT_EQ(t.log().CountContaining("LogFirebaseEventOnClick No"), c.line ? 1u : 0u) << c.why;
        if (c.line) {
            EXPECT_TRUE(t.log().Has(engine::LogLevel::Info, c.line)) << c.why;
        }
    }
    TestApp t;
    GameObject* bare = GameObject::Create("Bare");
    auto* reporter = bare->AddComponent<LogFirebaseEventOnClick>();
    reporter->uiType = LogFirebaseEventOnClick::UIType::Toggle;
    // Calling the check directly makes this part independent of when the engine would run it. The
    // object has no control at all, and the message takes its first word from the object's name
    // and "toggle" from uiType.
    reporter->OnValidate();
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Info, "Bare LogFirebaseEventOnClick No toggle component"));
}

} // namespace
} // namespace game

// The screen stack's three flows (replace, stack, close) with the host object's states, the argument
// records, the loading overlay and the refusals, driven frame by frame through the headless app.
#include "ScreenFlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/screenflow/CameraDestroyer.h"
#include "game/screenflow/Controller.h"

#include <gtest/gtest.h>

using namespace screenflow_test;
using Kiln::View::Manager;
using Strings = std::vector<std::string>;

TEST(ManagerFlow, ReplacesTheMainScreenThroughAFadeOutAndIn)
{
    ScreenFlow f;
    Manager::Load("Home", std::string("a"));
    EXPECT_EQ(f.HostState(), State::SHIELD_FADE_OUT);
    EXPECT_TRUE(Manager::IsActiveShield());

    // The fade-out lasts SceneFadeDuration (0.15 s: 9 frames), and the shield ends it fully opaque.
    int fadeOutFrames = 0;
    while (f.HostState() == State::SHIELD_FADE_OUT && fadeOutFrames < 60) {
        f.t.Frame();
        ++fadeOutFrames;
    }
    EXPECT_EQ(fadeOutFrames, 9);
    EXPECT_EQ(f.HostState(), State::SCENE_LOADING);
    EXPECT_EQ(f.Host().ShieldColorNow(), engine::Color::Black()) << "the template's colour at full opacity";
    EXPECT_TRUE(f.journal().lines.empty()) << "nothing is loaded before the fade-out has ended";

    EXPECT_EQ(f.RunUntilLine("Home.OnShown"), (Strings{"SCENE_LOADING", "SHIELD_FADE_IN", "SHIELD_OFF"}));
    EXPECT_EQ(f.journal().lines, (Strings{"Home.OnActive(a)", "Home.OnShown"}));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::MainController(), Screen("Home"));
    EXPECT_FALSE(Manager::IsActiveShield());

    // Home -> Room: the old main screen hears OnHidden at the end of the fade-out, before the load.
    Manager::Load("Room", std::string("b"));
    EXPECT_EQ(f.RunUntilLine("Room.OnShown"),
              (Strings{"SHIELD_FADE_OUT", "SCENE_LOADING", "SHIELD_FADE_IN", "SHIELD_OFF"}));
    EXPECT_EQ(f.journal().lines, (Strings{"Home.OnActive(a)", "Home.OnShown", "Home.OnHidden", "Room.OnActive(b)",
                                          "Room.OnShown"}));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Screen("Home"), nullptr);
}

TEST(ManagerFlow, StacksAndClosesBehindThePlainShield)
{
    ScreenFlow f;
    f.StartOn("Home");
    Manager::Add(
        "Popup", std::string("p"), [] { GetJournal().Add("Popup.onShown"); },
        [] { GetJournal().Add("Popup.onHidden"); });
    EXPECT_EQ(f.HostState(), State::SHIELD_ON);
    EXPECT_EQ(f.Host().ShieldColorNow(), engine::Color::Clear()) << "blocks input, shows nothing";
    EXPECT_TRUE(Manager::IsActiveShield());

    EXPECT_EQ(f.RunUntilLine("Popup.onShown"), (Strings{"SHIELD_ON", "SHIELD_OFF"}));
    EXPECT_EQ(f.journal().Starting("Popup."), (Strings{"Popup.OnActive(p)", "Popup.OnShown", "Popup.onShown"}));
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::TopController(), Screen("Popup"));
    EXPECT_EQ(Manager::MainController(), Screen("Home"));

    Manager::Close();
    EXPECT_EQ(f.HostState(), State::SHIELD_ON);
    EXPECT_EQ(f.RunUntilLine("Home.OnReFocus"), (Strings{"SHIELD_ON", "SHIELD_OFF"}));
    const Strings tail(f.journal().lines.end() - 3, f.journal().lines.end());
    EXPECT_EQ(tail, (Strings{"Popup.OnHidden", "Popup.onHidden", "Home.OnReFocus"}));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController(), Screen("Home"));
    f.t.Frames(2);
    EXPECT_EQ(Screen("Popup"), nullptr) << "the closed screen's scene is unloaded";
}

TEST(ManagerFlow, LoadOverStackedScreensUnloadsThemWithoutOnHidden)
{
    ScreenFlow f;
    f.StartOn("Home");
    f.Stack("Popup");
    f.Stack("Plain");
    Manager::Load("Room");
    f.RunUntilLine("Room.OnShown");
    EXPECT_FALSE(f.journal().Has("Popup.OnHidden"));
    EXPECT_FALSE(f.journal().Has("Plain.OnHidden"));
    EXPECT_TRUE(f.journal().Has("Home.OnHidden"));
    EXPECT_EQ(Manager::stackCount(), 1);
    ASSERT_NE(Screen("Room"), nullptr);
    EXPECT_EQ(Screen("Room")->Canvas()->sortingOrder, 0);
    EXPECT_EQ(Screen("Room")->Shield(), nullptr);
    EXPECT_EQ(Screen("Popup"), nullptr);
}

TEST(ManagerFlow, CloseWithAnEmptyStackDoesNothingAndWithOneEntryLeavesItEmpty)
{
    ScreenFlow f;
    Manager::Close();
    f.t.Frames(8);
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_EQ(Manager::TopController(), nullptr);

    f.StartOn("Plain");
    Manager::Close();
    f.RunUntilLine("Plain.OnHidden");
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    f.t.Frames(2);
    EXPECT_EQ(Screen("Plain"), nullptr);
}

TEST(ManagerFlow, FullScreenScreensDeactivateTheScreenBeneathWhileShown)
{
    ScreenFlow f;
    f.StartOn("Home");
    engine::GameObject* home = Screen("Home")->gameObject();
    f.Stack("Panel");
    EXPECT_FALSE(home->activeSelf()) << "covered by a full-screen screen";

    Manager::Close();
    EXPECT_TRUE(home->activeSelf()) << "visible again before the hide transition begins";
    f.RunUntilLine("Home.OnReFocus");
    EXPECT_LT(f.journal().IndexOf("Panel.OnHidden"), f.journal().IndexOf("Home.OnReFocus"));

    f.Stack("Popup");
    EXPECT_TRUE(home->activeSelf()) << "a screen that is not FullScreen leaves the one beneath alone";
}

TEST(ManagerFlow, MainScreenWithItsOwnCameraSwitchesTheBackgroundCameraOff)
{
    ScreenFlow f;
    engine::Camera* background = f.Host().m_BgCamera.Get();
    ASSERT_NE(background, nullptr);
    f.StartOn("Room");
    EXPECT_FALSE(background->gameObject()->activeSelf());
    ASSERT_NE(Screen("Room")->Camera(), nullptr);
    EXPECT_NE(Screen("Room")->Camera()->gameObject()->GetComponent<Kiln::View::CameraDestroyer>(), nullptr);

    f.StartOn("Home");
    EXPECT_TRUE(background->gameObject()->activeSelf()) << "back when the screen's camera is destroyed";
}

TEST(ManagerFlow, ZeroLengthFadesCutAndStillShowTheNewMainScreen)
{
    ScreenFlow f;
    Manager::SetSceneFadeDuration(0.0f);
    Manager::Load("Home");
    EXPECT_EQ(f.HostState(), State::SCENE_LOADING) << "the fade-out completes at once";
    EXPECT_TRUE(Manager::IsActiveShield()) << "input stays blocked until the new screen is in";
    EXPECT_EQ(f.Host().ShieldColorNow().a, 0.0f) << "a cut shows no colour";
    f.t.Frames(2);
    EXPECT_EQ(f.journal().lines, (Strings{"Home.OnActive(-)", "Home.OnShown"}));
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST(ManagerRecords, TwoAddsInOneFrameAreConsumedInRequestOrder)
{
    ScreenFlow f;
    f.StartOn("Home");
    Manager::Add("Popup", std::string("a"));
    Manager::Add("Plain", std::string("b"));
    EXPECT_EQ(Manager::PendingRecordCount(), 2u);
    f.RunUntil([] { return GetJournal().Has("Popup.OnShown") && GetJournal().Has("Plain.OnShown"); });
    EXPECT_TRUE(f.journal().Has("Popup.OnActive(a)"));
    EXPECT_TRUE(f.journal().Has("Plain.OnActive(b)"));
    EXPECT_EQ(Manager::TopController(), Screen("Plain"));
    EXPECT_EQ(Manager::stackCount(), 3);
    EXPECT_EQ(Manager::PendingRecordCount(), 0u);
}

TEST(ManagerRecords, ArgumentsAreSharedAndReadBackByType)
{
    struct Offer {
        int price = 0;
    };
    ScreenFlow f;
    f.StartOn("Home");
    auto offer = std::make_shared<Offer>(Offer{40});
    Manager::Add("Plain", offer);
    offer.reset();   // the caller lets go: the record keeps it alive
    f.RunUntilLine("Plain.OnShown");
    const auto& record = Screen("Plain")->Data();
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->data.As<Offer>(), nullptr);
    EXPECT_EQ(record->data.As<Offer>()->price, 40);
    EXPECT_EQ(record->data.As<std::string>(), nullptr) << "another type reads as nothing";
    EXPECT_EQ(record->scene, Screen("Plain")->gameObject()->scene());
}

TEST(ManagerRecords, SceneLoadedOutsideTheManagerGetsAnEmptyRecord)
{
    ScreenFlow f;
    f.StartOn("Home");
    f.t->scenes().LoadScene("Plain", engine::LoadSceneMode::Additive);
    f.RunUntilLine("Plain.OnShown");
    EXPECT_TRUE(f.journal().Has("Plain.OnActive(-)"));
    EXPECT_EQ(Manager::stackCount(), 2);
}

TEST(ManagerRecords, AStackRequestDuringAFadeOutDoesNotTakeTheLoadsArgument)
{
    ScreenFlow f;
    f.StartOn("Home");
    Manager::Load("Room", std::string("room"));
    f.t.Frames(2);
    Manager::Add("Plain", std::string("plain"));   // its load completes while Room's fade-out still runs
    f.RunUntilLine("Room.OnShown");
    EXPECT_TRUE(f.journal().Has("Plain.OnActive(plain)"));
    EXPECT_TRUE(f.journal().Has("Room.OnActive(room)"));
    EXPECT_EQ(Manager::PendingRecordCount(), 0u);
}

TEST(ManagerRecords, LoadingOverlayNeverEntersTheStackNorTakesARecord)
{
    ScreenFlow f;
    f.StartOn("Home");
    Manager::LoadingAnimation(true);
    EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Error, "Loading Controller has not been set"));
    EXPECT_FALSE(Manager::IsLoadingActive());

    Manager::SetLoadingSceneName("Loading");
    Manager::Add("Popup", std::string("p"));   // waits while the overlay's load completes first
    f.RunUntilLine("Popup.OnShown");
    EXPECT_TRUE(f.journal().Has("Popup.OnActive(p)"));
    EXPECT_FALSE(f.journal().Has("Loading.OnActive(-)"));
    EXPECT_EQ(Manager::stackCount(), 2);
    Kiln::View::Controller* overlay = Manager::LoadingController();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Canvas()->sortingOrder, 98);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());

    Manager::LoadingAnimation(true);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_TRUE(Manager::IsActiveShield());
    Manager::Load("Room");
    f.RunUntilLine("Room.OnShown");
    EXPECT_EQ(Manager::LoadingController(), overlay) << "the overlay survives scene loads";
    EXPECT_EQ(Manager::stackCount(), 1);
    Manager::LoadingAnimation(false);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST(ManagerRecords, LoadIsRefusedOnlyWhileANewMainScreenFadesIn)
{
    struct Case {
        const char* why;
        State secondLoadIn;
        Strings roomLines;   // what Room and Plain hear
    };
    const Case cases[] = {
        {"during the fade-out the last name wins, with its own argument", State::SHIELD_FADE_OUT,
         {"Plain.OnActive(second)", "Plain.OnShown"}},
        {"during the load the loaded screen is replaced in turn", State::SCENE_LOADING,
         {"Room.OnActive(first)", "Room.OnHidden", "Plain.OnActive(second)", "Plain.OnShown"}},
        {"during the fade-in the second load is dropped", State::SHIELD_FADE_IN,
         {"Room.OnActive(first)", "Room.OnShown"}},
    };
    for (const Case& c : cases) {
        ScreenFlow f;
        f.StartOn("Home");
        Manager::Load("Room", std::string("first"));
        ASSERT_TRUE(f.RunUntil([&] { return f.HostState() == c.secondLoadIn; })) << c.why;
        const size_t pending = Manager::PendingRecordCount();
        Manager::Load("Plain", std::string("second"));
        if (c.secondLoadIn == State::SHIELD_FADE_IN) {
            EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Warning, "Scene is fading in/out, this load will be ignored"))
                << c.why;
            EXPECT_EQ(Manager::PendingRecordCount(), pending) << c.why;
            EXPECT_EQ(Manager::MainSceneName(), "Room") << c.why;
        } else {
            EXPECT_EQ(f.HostState(), State::SHIELD_FADE_OUT) << c.why << ": the fade-out restarts";
            EXPECT_EQ(Manager::MainSceneName(), "Plain") << c.why;
        }
        f.RunUntil([] { return Manager::Object()->GetState() == State::SHIELD_OFF && Manager::stackCount() == 1; });
        f.t.Frames(30);
        Strings heard;
        for (const auto& line : f.journal().lines)
            if (line.rfind("Room.", 0) == 0 || line.rfind("Plain.", 0) == 0) heard.push_back(line);
        EXPECT_EQ(heard, c.roomLines) << c.why;
        EXPECT_EQ(Manager::PendingRecordCount(), 0u) << c.why << ": no record is left for a later screen";
    }
}

TEST(ManagerRecords, RequestsForUnknownScenesAreRefusedWithoutBlockingInput)
{
    ScreenFlow f;
    f.StartOn("Home");
    Manager::Load("Nowhere");
    EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Error, "Scene Nowhere is not registered, this load will be ignored"));
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    Manager::Add("Nowhere");
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    EXPECT_EQ(Manager::PendingRecordCount(), 0u);
    f.Stack("Plain");
    EXPECT_TRUE(f.journal().Has("Plain.OnActive(-)"));
}

TEST(ManagerRecords, BrokenScenesDoNotLockTheGame)
{
    ScreenFlow f;
    f.StartOn("Home");
    // A scene without a controller: an empty entry, no record taken, the shield comes down.
    Manager::Add("Bare", std::string("lost"));
    f.t.Frames(3);
    EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Error, "Scene Bare has no controller on a root object"));
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::TopController(), nullptr);
    EXPECT_EQ(Manager::PendingRecordCount(), 0u) << "its record does not wait for the next screen";
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    Manager::Close();
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController(), Screen("Home"));

    // A stacked screen without a trigger is shown and closed without a transition.
    f.Stack("NoTrigger", std::string("x"));
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    Manager::Close();
    EXPECT_TRUE(f.journal().Has("NoTrigger.OnHidden"));
    EXPECT_EQ(Manager::stackCount(), 1);
}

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

// Load changes the host's state inside the call, so the first checks run before any frame. The
// test then goes through the fade frame by frame, and from there compares two records: the states
// the host passed through and the lines the screens wrote.
TEST(ManagerFlow, ReplacesTheMainScreenThroughAFadeOutAndIn)
{
    ScreenFlow f;
    Manager::Load("FlowHome", std::string("a"));
    EXPECT_EQ(f.HostState(), State::SHIELD_FADE_OUT);
    EXPECT_TRUE(Manager::IsActiveShield());

    // The fade-out lasts SceneFadeDuration (0.15 s: 9 frames), and the shield ends it fully opaque.
    int fadeOutFrames = 0;
    // The cap of 60 frames turns a fade that does not end into a wrong count below instead of a
    // test that hangs.
    while (f.HostState() == State::SHIELD_FADE_OUT && fadeOutFrames < 60) {
        f.t.Frame();
        ++fadeOutFrames;
    }
    EXPECT_EQ(fadeOutFrames, 9);
    EXPECT_EQ(f.HostState(), State::SCENE_LOADING);
    EXPECT_EQ(f.Host().ShieldColorNow(), engine::Color::Black()) << "the template's colour at full opacity";
    EXPECT_TRUE(f.journal().lines.empty()) << "nothing is loaded before the fade-out has ended";

    // The expected list begins with the state the host is already in when the run starts, here
    // SCENE_LOADING. It ends with SHIELD_OFF, so the host has left the fade-in by the time OnShown
    // is seen.
    EXPECT_EQ(f.RunUntilLine("FlowHome.OnShown"), (Strings{"SCENE_LOADING", "SHIELD_FADE_IN", "SHIELD_OFF"}));
    EXPECT_EQ(f.journal().lines, (Strings{"FlowHome.OnActive(a)", "FlowHome.OnShown"}));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::MainController(), Screen("FlowHome"));
    EXPECT_FALSE(Manager::IsActiveShield());

    // Home -> Room: the old main screen hears OnHidden at the end of the fade-out, before the load.
    Manager::Load("FlowRoom", std::string("b"));
    EXPECT_EQ(f.RunUntilLine("FlowRoom.OnShown"),
              (Strings{"SHIELD_FADE_OUT", "SCENE_LOADING", "SHIELD_FADE_IN", "SHIELD_OFF"}));
    // The journal keeps growing over the whole run, so the two lines of the first load come first
    // again. The order of the last three shows that the old screen is told before the new one
    // becomes active.
    EXPECT_EQ(f.journal().lines, (Strings{"FlowHome.OnActive(a)", "FlowHome.OnShown", "FlowHome.OnHidden", "FlowRoom.OnActive(b)",
                                          "FlowRoom.OnShown"}));
    EXPECT_EQ(Manager::stackCount(), 1);
    // Screen searches the loaded scenes by name, so null means that the replaced screen can no
    // longer be reached.
    EXPECT_EQ(Screen("FlowHome"), nullptr);
}

TEST(ManagerFlow, StacksAndClosesBehindThePlainShield)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    // The two callbacks belong to this one request, apart from the screen's own hooks. Their
    // journal lines differ from the hooks' lines in one letter: "FlowPopup.OnShown" comes from the
    // screen, "FlowPopup.onShown" from the callback.
    Manager::Add(
        "FlowPopup", std::string("p"), [] { GetJournal().Add("FlowPopup.onShown"); },
        [] { GetJournal().Add("FlowPopup.onHidden"); });
    EXPECT_EQ(f.HostState(), State::SHIELD_ON);
    EXPECT_EQ(f.Host().ShieldColorNow(), engine::Color::Clear()) << "blocks input, shows nothing";
    EXPECT_TRUE(Manager::IsActiveShield());

    // The wait is for the callback's line, not the hook's, because the callback comes last.
    // Stopping at OnShown could end the run too early for the next check.
    EXPECT_EQ(f.RunUntilLine("FlowPopup.onShown"), (Strings{"SHIELD_ON", "SHIELD_OFF"}));
    EXPECT_EQ(f.journal().Starting("FlowPopup."), (Strings{"FlowPopup.OnActive(p)", "FlowPopup.OnShown", "FlowPopup.onShown"}));
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::TopController(), Screen("FlowPopup"));
    EXPECT_EQ(Manager::MainController(), Screen("FlowHome"));

    Manager::Close();
    EXPECT_EQ(f.HostState(), State::SHIELD_ON);
    EXPECT_EQ(f.RunUntilLine("FlowHome.OnReFocus"), (Strings{"SHIELD_ON", "SHIELD_OFF"}));
    // Just the closing part is compared. The journal already holds the lines from opening both
    // screens, so stepping back three from the end stays inside the vector.
    const Strings tail(f.journal().lines.end() - 3, f.journal().lines.end());
    EXPECT_EQ(tail, (Strings{"FlowPopup.OnHidden", "FlowPopup.onHidden", "FlowHome.OnReFocus"}));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController(), Screen("FlowHome"));
    // OnReFocus marks the end of the flow for the screens, while the unloading of the scene may
    // still be under way, hence the two extra frames before the lookup.
    f.t.Frames(2);
    EXPECT_EQ(Screen("FlowPopup"), nullptr) << "the closed screen's scene is unloaded";
}

TEST(ManagerFlow, AScreenStackedWhileAnotherClosesStaysWhenTheClosingOneHasHidden)
{
    // One key press both answers a dialog and opens a shop behind it: the shop lands above the dialog
    // while the dialog is still hiding. The dialog's end must take the dialog away, not the shop.
    ScreenFlow f;
    // Close and Add follow each other with no frame between them, which is what makes the hide and
    // the new load overlap. Close has to come first, while the dialog is the top entry, or it
    // would apply to another screen.
    f.StartOn("FlowHome");
    f.Stack("FlowPopup");
    Manager::Close();
    Manager::Add("FlowPlain");
    f.RunUntilLine("FlowPopup.OnHidden");
    f.RunUntilLine("FlowPlain.OnShown");
    f.t.Frames(2);
    // Home, the dialog and the shop make three entries; removing the dialog from the middle leaves
    // two. The count alone would also be 2 if the shop had been removed, so the next two checks
    // establish which one stayed.
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::TopController(), Screen("FlowPlain"));
    EXPECT_EQ(Screen("FlowPopup"), nullptr) << "the dialog's scene is unloaded";
    EXPECT_FALSE(f.journal().Has("FlowPlain.OnHidden"));
    EXPECT_FALSE(f.journal().Has("FlowHome.OnReFocus")) << "the screen beneath never came back to the top";
    EXPECT_FALSE(Manager::IsActiveShield());

    // And the shop closes as usual, back to the main screen.
    Manager::Close();
    f.RunUntilLine("FlowHome.OnReFocus");
    f.t.Frames(2);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Screen("FlowPlain"), nullptr);
    EXPECT_FALSE(Manager::IsActiveShield());
}

// Of the three entries, just the main screen at the bottom hears OnHidden when all are replaced.
// Code that must run when a stacked screen goes away cannot rely on that hook in this flow.
TEST(ManagerFlow, LoadOverStackedScreensUnloadsThemWithoutOnHidden)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    f.Stack("FlowPopup");
    f.Stack("FlowPlain");
    Manager::Load("FlowRoom");
    f.RunUntilLine("FlowRoom.OnShown");
    // Has looks through the journal of the entire run, so these checks also cover the time before
    // the new screen was shown.
    EXPECT_FALSE(f.journal().Has("FlowPopup.OnHidden"));
    EXPECT_FALSE(f.journal().Has("FlowPlain.OnHidden"));
    EXPECT_TRUE(f.journal().Has("FlowHome.OnHidden"));
    EXPECT_EQ(Manager::stackCount(), 1);
    ASSERT_NE(Screen("FlowRoom"), nullptr);
    // The sample canvas is authored with sorting order 50, so 0 shows that the flow assigned the
    // order of a main screen.
    EXPECT_EQ(Screen("FlowRoom")->Canvas()->sortingOrder, 0);
    EXPECT_EQ(Screen("FlowRoom")->Shield(), nullptr);
    EXPECT_EQ(Screen("FlowPopup"), nullptr);
}

TEST(ManagerFlow, CloseWithAnEmptyStackDoesNothingAndWithOneEntryLeavesItEmpty)
{
    ScreenFlow f;
    // Nothing has been loaded yet. The eight frames give a delayed effect of the call time to
    // appear before the stack is checked.
    Manager::Close();
    f.t.Frames(8);
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_EQ(Manager::TopController(), nullptr);

    // Plain is now the sole entry, so closing it leaves no screen beneath to refocus. The host
    // still has to return to SHIELD_OFF, or input would stay blocked over an empty stack.
    f.StartOn("FlowPlain");
    Manager::Close();
    f.RunUntilLine("FlowPlain.OnHidden");
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    f.t.Frames(2);
    EXPECT_EQ(Screen("FlowPlain"), nullptr);
}

TEST(ManagerFlow, FullScreenScreensDeactivateTheScreenBeneathWhileShown)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    // The object is fetched once, while Home is active. Being covered deactivates it without
    // destroying it, so the same pointer can be read again after the close.
    engine::GameObject* home = Screen("FlowHome")->gameObject();
    f.Stack("FlowPanel");
    EXPECT_FALSE(home->activeSelf()) << "covered by a full-screen screen";

    Manager::Close();
    // No frame has run since Close, so the screen beneath must be switched on within that call.
    // Later than that, the panel would start to move away over an empty background.
    EXPECT_TRUE(home->activeSelf()) << "visible again before the hide transition begins";
    f.RunUntilLine("FlowHome.OnReFocus");
    EXPECT_LT(f.journal().IndexOf("FlowPanel.OnHidden"), f.journal().IndexOf("FlowHome.OnReFocus"));

    f.Stack("FlowPopup");
    EXPECT_TRUE(home->activeSelf()) << "a screen that is not FullScreen leaves the one beneath alone";
}

TEST(ManagerFlow, MainScreenWithItsOwnCameraSwitchesTheBackgroundCameraOff)
{
    ScreenFlow f;
    // The background camera is taken before the first screen is up, and the same camera is
    // followed through both switches.
    engine::Camera* background = f.Host().m_BgCamera.Get();
    ASSERT_NE(background, nullptr);
    f.StartOn("FlowRoom");
    EXPECT_FALSE(background->gameObject()->activeSelf());
    ASSERT_NE(Screen("FlowRoom")->Camera(), nullptr);
    // The sample scene creates a bare Camera and hands it over with SetCamera, so a
    // CameraDestroyer found here was added by the flow. The check further down depends on the
    // destruction of this camera being noticed.
    EXPECT_NE(Screen("FlowRoom")->Camera()->gameObject()->GetComponent<Kiln::View::CameraDestroyer>(), nullptr);

    // Home has no camera of its own, so after Room's has gone the background camera is the one
    // left to draw with.
    f.StartOn("FlowHome");
    EXPECT_TRUE(background->gameObject()->activeSelf()) << "back when the screen's camera is destroyed";
}

TEST(ManagerFlow, ZeroLengthFadesCutAndStillShowTheNewMainScreen)
{
    ScreenFlow f;
    // The duration has to be set before Load, because with a length of zero the fade-out already
    // ends inside that call and the host is in SCENE_LOADING when it returns.
    Manager::SetSceneFadeDuration(0.0f);
    Manager::Load("FlowHome");
    EXPECT_EQ(f.HostState(), State::SCENE_LOADING) << "the fade-out completes at once";
    EXPECT_TRUE(Manager::IsActiveShield()) << "input stays blocked until the new screen is in";
    EXPECT_EQ(f.Host().ShieldColorNow().a, 0.0f) << "a cut shows no colour";
    f.t.Frames(2);
    // Load was called without an argument, which the sample screen writes as "-". Both hooks still
    // arrive, in the usual order, although no fade frames were run.
    EXPECT_EQ(f.journal().lines, (Strings{"FlowHome.OnActive(-)", "FlowHome.OnShown"}));
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST(ManagerRecords, TwoAddsInOneFrameAreConsumedInRequestOrder)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    // Both requests are made before a frame runs, so two records wait together. Were they handed
    // out the wrong way round, the popup would write "OnActive(b)" and the plain screen
    // "OnActive(a)".
    Manager::Add("FlowPopup", std::string("a"));
    Manager::Add("FlowPlain", std::string("b"));
    EXPECT_EQ(Manager::PendingRecordCount(), 2u);
    // The wait covers both screens, since one of them being shown says nothing about whether the
    // other has taken its record.
    f.RunUntil([] { return GetJournal().Has("FlowPopup.OnShown") && GetJournal().Has("FlowPlain.OnShown"); });
    EXPECT_TRUE(f.journal().Has("FlowPopup.OnActive(a)"));
    EXPECT_TRUE(f.journal().Has("FlowPlain.OnActive(b)"));
    EXPECT_EQ(Manager::TopController(), Screen("FlowPlain"));
    // Home, the popup and the plain screen make three entries, and the later request ends on top.
    EXPECT_EQ(Manager::stackCount(), 3);
    EXPECT_EQ(Manager::PendingRecordCount(), 0u);
}

TEST(ManagerRecords, ArgumentsAreSharedAndReadBackByType)
{
    // A type local to the test stands for whatever a caller may pass: the argument has to carry it
    // without the flow knowing the type.
    struct Offer {
        int price = 0;
    };
    ScreenFlow f;
    f.StartOn("FlowHome");
    auto offer = std::make_shared<Offer>(Offer{40});
    Manager::Add("FlowPlain", offer);
    offer.reset();   // the caller lets go: the record keeps it alive
    f.RunUntilLine("FlowPlain.OnShown");
    const auto& record = Screen("FlowPlain")->Data();
    // The pointer checks are ASSERTs because the lines after them dereference the record and the
    // offer, which would crash on null instead of reporting a failure.
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->data.As<Offer>(), nullptr);
    EXPECT_EQ(record->data.As<Offer>()->price, 40);
    EXPECT_EQ(record->data.As<std::string>(), nullptr) << "another type reads as nothing";
    EXPECT_EQ(record->scene, Screen("FlowPlain")->gameObject()->scene());
}

TEST(ManagerRecords, SceneLoadedOutsideTheManagerGetsAnEmptyRecord)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    // This goes straight to the scene manager, so no request and no record exist when the screen
    // arrives. It still has to enter the stack and receive OnActive, with an empty argument.
    f.t->scenes().LoadScene("FlowPlain", engine::LoadSceneMode::Additive);
    f.RunUntilLine("FlowPlain.OnShown");
    EXPECT_TRUE(f.journal().Has("FlowPlain.OnActive(-)"));
    EXPECT_EQ(Manager::stackCount(), 2);
}

TEST(ManagerRecords, AStackRequestDuringAFadeOutDoesNotTakeTheLoadsArgument)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    Manager::Load("FlowRoom", std::string("room"));
    // With the fade-out lasting nine frames, two frames leave it running: Room's record is waiting
    // but its load has not begun. Handing the oldest record to whichever scene arrives first would
    // give "room" to the plain screen.
    f.t.Frames(2);
    Manager::Add("FlowPlain", std::string("plain"));   // its load completes while Room's fade-out still runs
    f.RunUntilLine("FlowRoom.OnShown");
    EXPECT_TRUE(f.journal().Has("FlowPlain.OnActive(plain)"));
    EXPECT_TRUE(f.journal().Has("FlowRoom.OnActive(room)"));
    EXPECT_EQ(Manager::PendingRecordCount(), 0u);
}

TEST(ManagerRecords, LoadingOverlayNeverEntersTheStackNorTakesARecord)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    // No overlay scene has been named yet, so the request ends in an error line and leaves the
    // overlay inactive.
    Manager::LoadingAnimation(true);
    EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Error, "Loading Controller has not been set"));
    EXPECT_FALSE(Manager::IsLoadingActive());

    // The overlay's load is requested ahead of the popup's, so its scene arrives while the popup's
    // record is waiting. If the overlay took that record, the popup would write "OnActive(-)"
    // instead of "OnActive(p)".
    Manager::SetLoadingSceneName("FlowLoading");
    Manager::Add("FlowPopup", std::string("p"));   // waits while the overlay's load completes first
    f.RunUntilLine("FlowPopup.OnShown");
    EXPECT_TRUE(f.journal().Has("FlowPopup.OnActive(p)"));
    EXPECT_FALSE(f.journal().Has("FlowLoading.OnActive(-)"));
    // Home and the popup are the two entries; the overlay, although loaded, is not counted.
    EXPECT_EQ(Manager::stackCount(), 2);
    Kiln::View::Controller* overlay = Manager::LoadingController();
    ASSERT_NE(overlay, nullptr);
    // The sample canvas is authored with order 50, so 98 was assigned by the flow. The overlay is
    // also kept inactive after loading until LoadingAnimation(true) asks for it.
    EXPECT_EQ(overlay->Canvas()->sortingOrder, 98);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());

    Manager::LoadingAnimation(true);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_TRUE(Manager::IsActiveShield());
    // The load is requested with the overlay still showing, so its pointer, its place outside the
    // stack and its hold on the shield are all checked across a scene change.
    Manager::Load("FlowRoom");
    f.RunUntilLine("FlowRoom.OnShown");
    EXPECT_EQ(Manager::LoadingController(), overlay) << "the overlay survives scene loads";
    EXPECT_EQ(Manager::stackCount(), 1);
    // Room is already shown at this point, so switching the overlay off has to be enough to
    // release the shield.
    Manager::LoadingAnimation(false);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST(ManagerRecords, LoadIsRefusedOnlyWhileANewMainScreenFadesIn)
{
    // A second Load is tried at three moments of the first one, each named by the host state in
    // which it is made. The expected lines show which screens came up and with which argument.
    struct Case {
        const char* why;
        State secondLoadIn;
        Strings roomLines;   // what Room and Plain hear
    };
    const Case cases[] = {
        {"during the fade-out the last name wins, with its own argument", State::SHIELD_FADE_OUT,
         {"FlowPlain.OnActive(second)", "FlowPlain.OnShown"}},
        {"during the load the loaded screen is replaced in turn", State::SCENE_LOADING,
         {"FlowRoom.OnActive(first)", "FlowRoom.OnHidden", "FlowPlain.OnActive(second)", "FlowPlain.OnShown"}},
        {"during the fade-in the second load is dropped", State::SHIELD_FADE_IN,
         {"FlowRoom.OnActive(first)", "FlowRoom.OnShown"}},
    };
    for (const Case& c : cases) {
        // A new flow for each case starts with its own journal, log and stack, so lines from an
        // earlier case cannot satisfy a later one.
        ScreenFlow f;
        f.StartOn("FlowHome");
        Manager::Load("FlowRoom", std::string("first"));
        // The run stops in the frame in which the state is reached. If it is missed, the case
        // would test another moment under the wrong name, so the test ends here.
        ASSERT_TRUE(f.RunUntil([&] { return f.HostState() == c.secondLoadIn; })) << c.why;
        // The count is taken before the second request, so that a refused load can be shown to
        // leave it unchanged, whatever its value is at this moment.
        const size_t pending = Manager::PendingRecordCount();
        Manager::Load("FlowPlain", std::string("second"));
        if (c.secondLoadIn == State::SHIELD_FADE_IN) {
            EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Warning, "Scene is fading in/out, this load will be ignored"))
                << c.why;
            EXPECT_EQ(Manager::PendingRecordCount(), pending) << c.why;
            EXPECT_EQ(Manager::MainSceneName(), "FlowRoom") << c.why;
        } else {
            EXPECT_EQ(f.HostState(), State::SHIELD_FADE_OUT) << c.why << ": the fade-out restarts";
            // The name changes with the request, before the scene is loaded. After the refused
            // load above it must therefore still be the first one.
            EXPECT_EQ(Manager::MainSceneName(), "FlowPlain") << c.why;
        }
        // One entry with the shield off is the resting state after either outcome. The 30 further
        // frames give a second load that should have been dropped time to show itself in the
        // journal.
        f.RunUntil([] { return Manager::Object()->GetState() == State::SHIELD_OFF && Manager::stackCount() == 1; });
        f.t.Frames(30);
        Strings heard;
        // Home's lines are left out, as they come from the common start. Calling rfind with
        // position 0 matches a prefix and does not search the rest of the line.
        for (const auto& line : f.journal().lines)
            if (line.rfind("FlowRoom.", 0) == 0 || line.rfind("FlowPlain.", 0) == 0) heard.push_back(line);
        EXPECT_EQ(heard, c.roomLines) << c.why;
        EXPECT_EQ(Manager::PendingRecordCount(), 0u) << c.why << ": no record is left for a later screen";
    }
}

TEST(ManagerRecords, RequestsForUnknownScenesAreRefusedWithoutBlockingInput)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    // The refusal happens before the host changes state. Otherwise a fade-out or a raised shield
    // would wait for a scene that cannot arrive, with input blocked.
    Manager::Load("FlowNowhere");
    EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Error, "Scene FlowNowhere is not registered, this load will be ignored"));
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    Manager::Add("FlowNowhere");
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    EXPECT_EQ(Manager::PendingRecordCount(), 0u);
    // After both refusals a valid request still has to open its screen as usual.
    f.Stack("FlowPlain");
    EXPECT_TRUE(f.journal().Has("FlowPlain.OnActive(-)"));
}

TEST(ManagerRecords, BrokenScenesDoNotLockTheGame)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    // A scene without a controller: an empty entry, no record taken, the shield comes down.
    Manager::Add("FlowBare", std::string("lost"));
    f.t.Frames(3);
    EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Error, "Scene FlowBare has no controller on a root object"));
    // The scene without a controller does occupy an entry, which is why the count is 2 while
    // TopController is null. Code that uses the top controller has to allow for null even when the
    // stack is not empty.
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::TopController(), nullptr);
    EXPECT_EQ(Manager::PendingRecordCount(), 0u) << "its record does not wait for the next screen";
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    // No frame runs before the count is checked: with no controller there is nothing to hide, and
    // the entry goes within Close.
    Manager::Close();
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController(), Screen("FlowHome"));

    // A stacked screen without a trigger is shown and closed without a transition.
    f.Stack("FlowNoTrigger", std::string("x"));
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    Manager::Close();
    // OnHidden must already be in the journal when Close returns, since without a trigger there is
    // no transition to wait for.
    EXPECT_TRUE(f.journal().Has("FlowNoTrigger.OnHidden"));
    EXPECT_EQ(Manager::stackCount(), 1);
}

TEST(ManagerFlow, AScreenHookOrCallbackThatThrowsNeverLeavesTheGameLocked)
{
    // "FlowFaulty" misbehaves in one hook; a record callback can throw too. Whatever happens, the game must
    // end with the shield down, the expected screen on top having been shown, and the fault logged once.
    auto throwing = [](const char* what) { return [what] { throw std::runtime_error(std::string(what) + " failed"); }; };
    // Each case plays a flow up to its fault, and the common loop below then waits for the game to
    // settle. The fields describe that settled end, so one set of checks serves stacked screens,
    // main screens and callbacks.
    struct Case {
        const char* why;
        ScreenSpec faulty;
        std::function<void(ScreenFlow&)> play;
        const char* top;        // the top screen at the end
        const char* shownLine;  // a journal line that must be there: the screen was shown (or refocused)
        const char* logged;     // the error line, logged once and no other report of the fault
    };
    const Case cases[] = {
        {"a stacked screen's OnActive", {.name = "FlowFaulty", .trigger = Trigger::Default, .throwsIn = "OnActive"},
         [](ScreenFlow& f) {
             f.StartOn("FlowHome");
             Manager::Add("FlowFaulty");
         },
         "FlowFaulty", "FlowFaulty.OnShown", "Exception in FlowFaulty.OnActive: FlowFaulty.OnActive failed"},
        {"a main screen's OnActive", {.name = "FlowFaulty", .backCloses = false, .throwsIn = "OnActive"},
         [](ScreenFlow&) { Manager::Load("FlowFaulty"); }, "FlowFaulty", "FlowFaulty.OnShown",
         "Exception in FlowFaulty.OnActive: FlowFaulty.OnActive failed"},
        {"a stacked screen's OnShown", {.name = "FlowFaulty", .trigger = Trigger::Default, .throwsIn = "OnShown"},
         [](ScreenFlow& f) {
             f.StartOn("FlowHome");
             // The wait is for the callback's line, so this case also shows that a throwing
             // OnShown does not keep the record's onShown from being called.
             Manager::Add("FlowFaulty", {}, [] { GetJournal().Add("FlowFaulty.onShown"); });
         },
         "FlowFaulty", "FlowFaulty.onShown", "Exception in FlowFaulty.OnShown: FlowFaulty.OnShown failed"},
        {"a main screen's OnShown", {.name = "FlowFaulty", .backCloses = false, .throwsIn = "OnShown"},
         [](ScreenFlow&) { Manager::Load("FlowFaulty"); }, "FlowFaulty", "FlowFaulty.OnShown",
         "Exception in FlowFaulty.OnShown: FlowFaulty.OnShown failed"},
        {"a record's onShown", {.name = "FlowFaulty", .trigger = Trigger::Default},
         [throwing](ScreenFlow& f) {
             f.StartOn("FlowHome");
             Manager::Add("FlowFaulty", {}, throwing("onShown"));
         },
         "FlowFaulty", "FlowFaulty.OnShown", "Exception in FlowFaulty.onShown: onShown failed"},
        {"a stacked screen's OnHidden", {.name = "FlowFaulty", .trigger = Trigger::Default, .throwsIn = "OnHidden"},
         [](ScreenFlow& f) {
             f.StartOn("FlowHome");
             f.Stack("FlowFaulty");
             Manager::Close();
         },
         "FlowHome", "FlowHome.OnReFocus", "Exception in FlowFaulty.OnHidden: FlowFaulty.OnHidden failed"},
        {"a record's onHidden", {.name = "FlowFaulty", .trigger = Trigger::Default},
         [throwing](ScreenFlow& f) {
             f.StartOn("FlowHome");
             Manager::Add("FlowFaulty", {}, {}, throwing("onHidden"));
             // Add returns before the screen is up. Running to OnShown first makes Close act on a
             // screen that has been shown, so that the fault falls into the hide.
             f.RunUntilLine("FlowFaulty.OnShown");
             Manager::Close();
         },
         "FlowHome", "FlowHome.OnReFocus", "Exception in FlowFaulty.onHidden: onHidden failed"},
        {"OnReFocus of the screen beneath", {.name = "FlowFaulty", .backCloses = false, .throwsIn = "OnReFocus"},
         [](ScreenFlow& f) {
             // Here the faulty screen is the one beneath. Opening and closing the popup above it
             // is what brings about its OnReFocus.
             f.StartOn("FlowFaulty");
             f.Stack("FlowPopup");
             Manager::Close();
         },
         "FlowFaulty", "FlowFaulty.OnReFocus", "Exception in FlowFaulty.OnReFocus: FlowFaulty.OnReFocus failed"},
        {"the old main screen's OnHidden on a replacement", {.name = "FlowFaulty", .backCloses = false, .throwsIn = "OnHidden"},
         [](ScreenFlow& f) {
             f.StartOn("FlowFaulty");
             Manager::Load("FlowHome");
         },
         "FlowHome", "FlowHome.OnShown", "Exception in FlowFaulty.OnHidden: FlowFaulty.OnHidden failed"},
        {"a stacked screen that destroys itself in OnActive is closed",
         {.name = "FlowFaulty", .trigger = Trigger::Default, .destroysItselfIn = "OnActive"},
         [](ScreenFlow& f) {
             // Home's OnShown is already in the journal from this start, so for this case it is
             // the shield and the host state that decide when the game has settled.
             f.StartOn("FlowHome");
             Manager::Add("FlowFaulty");
         },
         "FlowHome", "FlowHome.OnShown", "Screen FlowFaulty was destroyed while it was being opened: it is closed"},
    };
    for (const Case& c : cases) {
        // Every case uses the name "FlowFaulty", so the scene has to be registered again with the
        // case's own hook before play loads it.
        RegisterSampleScreen(c.faulty);
        ScreenFlow f;
        c.play(f);
        const bool settled = f.RunUntil([&] {
            // All three conditions are needed: the journal line shows that the screen was told,
            // and the other two that input is free again. A hook that throws midway could leave
            // the first true and the others false.
            return f.journal().Has(c.shownLine) && !Manager::IsActiveShield() && f.HostState() == State::SHIELD_OFF;
        });
        EXPECT_TRUE(settled) << c.why << ": host " << Name(f.HostState()) << ", shield "
                             << Manager::IsActiveShield() << ", " << c.shownLine << " " << f.journal().Has(c.shownLine);
        ASSERT_NE(Manager::TopController(), nullptr) << c.why;
        EXPECT_EQ(Manager::TopController()->SceneName(), c.top) << c.why;
        EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Error, c.logged)) << c.why;
        // Each expected error line contains either "failed" or "destroyed while", not both. A sum
        // of 1 therefore means that the fault was reported once and that no second message about
        // it was logged under another wording.
        const size_t reports = f.t.log().CountContaining("failed") + f.t.log().CountContaining("destroyed while");
        EXPECT_EQ(reports, 1u) << c.why;
    }
}

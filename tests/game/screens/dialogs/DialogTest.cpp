// The dialogs as the player uses them, through real taps and keys: which callback runs and when, empty
// arguments and new labels, the back key, the rating's three outcomes, the privacy acceptance and the
// settings that must last.
#include "DialogFixture.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BuildVersion.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/input/Key.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/analytics/FirebaseManager.h"
#include "game/screens/dialogs/PolicyAgreementController.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/dialogs/RatePopupController.h"
#include "game/screens/dialogs/SettingController.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "support/RecordingSpeech.h"

#include <filesystem>

namespace dialogs_test {
namespace {

using game::PopupController;
using game::PopupData;
using game::PopupType;
using Kiln::View::Manager;
using Urls = std::vector<std::string>;

// The hide transition alone lasts Manager::DEFAULT_SCENE_ANIMATION_DURATION of real time.
constexpr double HIDE_SECONDS = Manager::DEFAULT_SCENE_ANIMATION_DURATION - 1e-3;

// `path` is taken relative to Canvas/Panel. A missing object records a failure that names the path
// and does not stop the test, and most callers use the result at once, so a path given here must
// exist in the scene.
engine::GameObject* Find(Kiln::View::Controller* screen, const char* path)
{
    engine::GameObject* found = screen->gameObject()->FindChild(std::string("Canvas/Panel/") + path);
    EXPECT_NE(found, nullptr) << path;
    return found;
}

std::string Label(Kiln::View::Controller* screen, const char* button)
{
    engine::Text* text = PopupController::ButtonLabel(Find(screen, button)->GetComponent<engine::Button>());
    return text ? text->text : "<none>";
}

// What reached the disk.
engine::PreferenceStore OnDisk() { return engine::PreferenceStore(engine::App::Current().prefs().file()); }

// Keeps only the records whose type is "event", so other kinds of record in the analytics log do
// not add to the counts a test compares.
std::vector<std::string> EventNames()
{
    std::vector<std::string> names;
    for (const auto& r : sdk::AnalyticsSdk::Get().recent())
        if (r["type"] == "event") names.push_back(r["name"].get<std::string>());
    return names;
}

// The latency is set to zero before the manager is created, so it is already in force during the
// start-up this waits for. The function returns void because ASSERT_TRUE returns from the function
// it stands in: a timeout ends this helper, not the calling test.
void AnalyticsReady(engine::test::TestApp& t)
{
    sdk::AnalyticsSdk::Get().settings.latencySeconds = 0.0;
    game::FirebaseManager::CreateInstance();
    ASSERT_TRUE(t.RunUntil([] { return game::FirebaseManager::FirebaseReady(); }));
}

// Each row opens the dialog, answers it once by tap or key, then calls both handlers directly as a
// second answer. The counters are read twice: both must be 0 right after the answer, and must
// match the row once the dialog has gone. For "NO runs only onCancel" that means ok 0 and cancel
// 1.
TEST(Popup, EachAnswerRunsItsOneCallbackOnceAfterTheHideTransition)
{
    enum class Act { TapYes, TapNo, TapOk, Return };
    struct Case { const char* why; PopupType type; Act act; int ok; int cancel; };
    const Case cases[] = {
        {"YES runs only onOk", PopupType::YES_NO, Act::TapYes, 1, 0},
        {"NO runs only onCancel", PopupType::YES_NO, Act::TapNo, 0, 1},
        {"OK runs onOk", PopupType::OK, Act::TapOk, 1, 0},
        {"Return presses YES on a desktop", PopupType::YES_NO, Act::Return, 1, 0},
        {"Return presses OK on a desktop", PopupType::OK, Act::Return, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new flow for each row starts the screen stack and the home screen's focus count
        // afresh, which the fixed expectations at the end of the loop need.
        DialogFlow f;
        int ok = 0, cancel = 0;
        double answeredAt = 0.0, calledAt = 0.0;
        // Filled only after Open returns, yet the callbacks handed to Open see the value, because
        // `check` captures it by reference.
        engine::ObjRef<engine::GameObject> panel;
        auto check = [&] {
            // Read inside the callback, so the gap measured later ends when the callback runs and
            // not when the test notices it.
            calledAt = f.t->time().realtimeSinceStartup();
            // The hide has ended (the panel is scaled away) and the dialog is still on the stack: the
            // callback comes before the unload, so it may open the next screen itself.
            ASSERT_TRUE(panel);
            EXPECT_EQ(panel->transform().localScale().x, 0.0f);
            // Two is the home screen plus the dialog that is still closing.
            EXPECT_EQ(Manager::stackCount(), 2);
        };
        // Both callbacks are wired in each row, even for an OK dialog, so the wrong one running
        // shows up in its counter instead of passing unseen.
        auto* popup = f.Open<PopupController>(
            "Popup", PopupData(c.type, "Keep this doll?", [&] { ++ok; check(); }, [&] { ++cancel; check(); }));
        ASSERT_NE(popup, nullptr);
        panel = popup->gameObject()->FindChild("Canvas/Panel");
        switch (c.act) {
        case Act::TapYes: f.Tap(Find(popup, "YesButton")); break;
        case Act::TapNo: f.Tap(Find(popup, "NoButton")); break;
        case Act::TapOk: f.Tap(Find(popup, "OkButton")); break;
        case Act::Return: f.input.PressKey(engine::Key::Return); break;
        }
        // Read after the tap or key press has returned; this is the start of the interval that
        // must cover the hide transition.
        answeredAt = f.t->time().realtimeSinceStartup();
        // A second answer (a tap on the other button, Return again) is not taken.
        popup->OnCancelButton();
        // One of these two calls repeats the first answer and the other contradicts it. In the NO
        // row, an accepted OnOkButton would leave ok at 1 where 0 is expected.
        popup->OnOkButton();
        EXPECT_EQ(ok + cancel, 0) << "nothing runs before the dialog has closed";
        ASSERT_TRUE(f.WaitForDepth(1));
        // The extra frames give a late or repeated callback time to run before the counters are
        // read.
        f.t.Frames(30);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancel, c.cancel);
        // With an answer at 2.0 s and a hide lasting D seconds, the callback may come no earlier
        // than 2.0 + D - 0.001. If no callback ran, calledAt is still 0 and this fails as well.
        EXPECT_GE(calledAt - answeredAt, HIDE_SECONDS);
        EXPECT_EQ(Manager::stackCount(), 1) << "only the dialog closed";
        // Closing the dialog hands focus back to the home screen exactly once; a second close or a
        // reopened screen would raise the count.
        EXPECT_EQ(f.Home()->reFocusCount, 1);
    }
}

TEST(Popup, WithoutCallbacksOrArgumentEveryButtonJustCloses)
{
    struct Case { const char* why; bool withRecord; const char* button; };
    const Case cases[] = {
        {"an empty argument: YES closes", false, "YesButton"},
        {"an empty argument: NO closes", false, "NoButton"},
        {"an OK dialog with an empty onOk", true, "OkButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DialogFlow f;
        // Stays empty unless the row asks for a record, so one Open call covers both kinds of
        // argument.
        Kiln::View::ScreenArgument data;
        if (c.withRecord) data = PopupData(PopupType::OK, "Saved.");
        auto* popup = f.Open<PopupController>("Popup", data);
        ASSERT_NE(popup, nullptr);
        if (!c.withRecord) {
            // The authored look: its title and question, YES and NO.
            EXPECT_EQ(popup->m_Title->text, "NOTICE");
            EXPECT_EQ(popup->m_Text->text, "Are you sure?");
            EXPECT_TRUE(popup->m_YesButton->gameObject()->activeSelf());
            EXPECT_TRUE(popup->m_NoButton->gameObject()->activeSelf());
            // OK is hidden in the authored look, which is why the rows without a record tap only
            // YES and NO.
            EXPECT_FALSE(popup->m_OkButton->gameObject()->activeSelf());
            // With no argument the record pointer stays null, so the tap below exercises the
            // button handlers without any record to read.
            EXPECT_EQ(popup->m_PopupData, nullptr);
        }
        f.Tap(Find(popup, c.button));
        EXPECT_TRUE(f.WaitForDepth(1));
    }
}

TEST(Popup, ReplacementLabelsReachOnlyTheirButtons)
{
    // okText and cancelText go into the record; yes, ok and no are the labels expected on the
    // three buttons afterwards.
    struct Case { const char* why; const char* okText; const char* cancelText; const char* yes; const char* ok; const char* no; };
    const Case cases[] = {
        {"okText alone relabels OK and YES", "Unlock", "", "Unlock", "Unlock", "NO"},
        {"cancelText alone relabels NO", "", "Later", "YES", "OK", "Later"},
        {"neither keeps the authored labels", "", "", "YES", "OK", "NO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DialogFlow f;
        PopupData data(PopupType::YES_NO, "Unlock with a video?");
        data.SetOkText(c.okText);
        data.SetCancelText(c.cancelText);
        auto* popup = f.Open<PopupController>("Popup", data);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Label(popup, "YesButton"), c.yes);
        // The OK button's label is checked although this is a YES_NO dialog: the replacement goes
        // to both affirmative buttons, whichever of them the type uses.
        EXPECT_EQ(Label(popup, "OkButton"), c.ok);
        EXPECT_EQ(Label(popup, "NoButton"), c.no);
        EXPECT_EQ(popup->m_Title->text, "NOTICE") << "the short constructor's title";
        EXPECT_EQ(popup->m_Text->text, "Unlock with a video?");
    }
}

TEST(Dialogs, TheBackKeyClosesOnlyTheRatingAndSettingsScreens)
{
    struct Case { const char* scene; bool closes; };
    const Case cases[] = {{"Popup", false}, {"PolicyAgreement", false}, {"RatePopup", true}, {"Setting", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        DialogFlow f;
        Kiln::View::ScreenArgument data;
        // Only Popup gets a record. The other three screens open with an empty argument, so the
        // rating and settings screens must also close without one.
        if (std::string(c.scene) == "Popup") data = PopupData(PopupType::OK, "Hello");
        ASSERT_NE(f.Open(c.scene, data), nullptr);
        f.input.PressKey(engine::Key::Escape);
        // A fixed number of frames, not a wait for depth 1, because two of the rows expect the
        // stack to stay as it is and such a wait would never be met.
        f.t.Frames(40);
        EXPECT_EQ(Manager::stackCount(), c.closes ? 1 : 2);
    }
}

TEST(RatePopup, RatingZeroFourAndFive)
{
    // A null `event` marks the row in which no rating is made; the expected flag and the expected
    // number of events both follow from it.
    struct Case {
        const char* why;
        int stars;
        bool refused;
        const char* event;
        bool store;
    };
    const Case cases[] = {
        {"no star is refused with a message; nothing stored or logged", 0, true, nullptr, false},
        {"four stars: the event, the flag and the closing dialog, no store", 4, false, "Rate_Rated_4", false},
        {"five stars also open the store page", 5, false, "Rate_Rated_5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DialogFlow f;
        // Done before the popup opens, so that analytics is up by the time the rating logs its
        // event.
        AnalyticsReady(f.t);
        // The record given to the rate popup describes the closing dialog: its text is what must
        // appear after a successful rating.
        auto* rate = f.Open<game::RatePopupController>("RatePopup", PopupData(PopupType::OK, "Thank you for rating!"));
        ASSERT_NE(rate, nullptr);
        // With zero stars nothing is tapped, so the rating must still be at its starting value of
        // 0.
        if (c.stars > 0) f.Tap(Find(rate, ("Stars/Star" + std::to_string(c.stars)).c_str()));
        EXPECT_EQ(rate->Rating(), c.stars);
        // Lit stars mirror the rating.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Find(rate, ("Stars/Star" + std::to_string(i) + "/Lit").c_str())->activeSelf(), i <= c.stars) << i;
        f.Tap(Find(rate, "RateButton"));

        if (c.refused) {
            // Three screens: home, the rate popup and the message above it. Waiting for the shield
            // to go as well keeps the test from reading the message in mid-transition.
            ASSERT_TRUE(f.t.RunUntil([] { return Manager::stackCount() == 3 && !Manager::IsActiveShield(); }))
                << "the message opens over the rate popup, which stays";
            auto* message = dynamic_cast<PopupController*>(Manager::TopController());
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->m_Text->text, "Please tap on a star to rate this game.");
            EXPECT_FALSE(message->m_NoButton->gameObject()->activeSelf()) << "an OK dialog";
        } else {
            // The stack is 2 deep both before and after the replacement, so the depth alone cannot
            // tell the two states apart; the type of the top screen and the shield are tested too.
            ASSERT_TRUE(f.t.RunUntil([] {
                auto* top = dynamic_cast<PopupController*>(Manager::TopController());
                return top && Manager::stackCount() == 2 && !Manager::IsActiveShield();
            })) << "the closing dialog replaces the rate popup";
            auto* closing = dynamic_cast<PopupController*>(Manager::TopController());
            EXPECT_EQ(closing->m_Text->text, "Thank you for rating!");
        }
        f.t.AdvanceSeconds(1.1);   // past the store link's wait

        const bool rated = c.event != nullptr;
        // Read through a new store opened on the file, so a flag that was set only in memory would
        // not pass.
        EXPECT_EQ(OnDisk().GetInt(game::RatePopupController::PREF_HAS_REVIEWED), rated ? 1 : 0);
        const std::vector<std::string> events = EventNames();
        EXPECT_EQ(events.size(), rated ? 1u : 0u);
        // The size check above does not stop the test, so this guard keeps events[0] from being
        // read out of an empty list.
        if (rated && !events.empty()) {
            EXPECT_EQ(events[0], c.event);
        }
        // The lists are compared in order: the market link must come first and the web page
        // second. Zero and four stars must open nothing at all.
        const Urls expected = c.store ? Urls{"market://details?id=com.poppet.dressup",
                                             "https://play.google.com/store/apps/details?id=com.poppet.dressup"}
                                      : Urls{};
        EXPECT_EQ(f.t->services().openedUrls(), expected);
    }
}

TEST(RatePopup, DraggingAcrossTheStarsSlidesTheRating)
{
    DialogFlow f;
    auto* rate = f.Open<game::RatePopupController>("RatePopup", PopupData(PopupType::OK, "Thanks"));
    ASSERT_NE(rate, nullptr);
    // The input driver takes window points, so the star's centre is converted from screen
    // coordinates first.
    auto centre = [&](int star) {
        auto* rect = Find(rate, ("Stars/Star" + std::to_string(star)).c_str())->GetComponent<engine::RectTransform>();
        return f.input.ScreenToWindow(rect->frameScreenRect().center());
    };
    f.input.Drag(centre(1), centre(3), 8);
    EXPECT_EQ(rate->Rating(), 3);
    EXPECT_TRUE(Find(rate, "Stars/Star3/Lit")->activeSelf());
    // Star 3 lit and star 4 dark together pin the edge of the rating: the drag must stop at the
    // star under the pointer, neither short of it nor beyond.
    EXPECT_FALSE(Find(rate, "Stars/Star4/Lit")->activeSelf());
}

TEST(RatePopup, ClosedByTheBackKeyBeforeRatingRunsTheClosingRecordsOkOnly)
{
    DialogFlow f;
    int onOk = 0;
    // The closing record's onOk must run once even though its dialog never appears, so whoever
    // opened the rating still gets its continuation.
    ASSERT_NE(f.Open("RatePopup", PopupData(PopupType::OK, "Thanks", [&] { ++onOk; })), nullptr);
    f.input.PressKey(engine::Key::Escape);
    ASSERT_TRUE(f.WaitForDepth(1));
    // Gives a dialog that opens late the time to show up in the stack count below.
    f.t.Frames(20);
    EXPECT_EQ(onOk, 1);
    EXPECT_EQ(Manager::stackCount(), 1) << "no dialog is shown";
    EXPECT_EQ(OnDisk().GetInt(game::RatePopupController::PREF_HAS_REVIEWED), 0);

    // The share screen's record has no onOk: closing it so is quiet too. The close button works as back.
    auto* rate = f.Open("RatePopup", PopupData(PopupType::OK, "Thanks"));
    // Runs in the same flow over the same home screen, so a return to depth 1 again means that
    // just this popup has closed.
    f.Tap(Find(rate, "CloseButton"));
    ASSERT_TRUE(f.WaitForDepth(1));
    f.t.Frames(20);
    EXPECT_EQ(Manager::stackCount(), 1);
}

TEST(PolicyAgreement, AcceptingStoresTheFlagOnDiskAndCloses)
{
    DialogFlow f;
    // Establishes the starting state; without it, the final HasAccepted check could pass on a flag
    // that was already set.
    EXPECT_FALSE(game::PolicyAgreementController::HasAccepted());
    auto* policy = f.Open("PolicyAgreement");
    ASSERT_NE(policy, nullptr);
    auto* text = Find(policy, "PolicyScroll/Viewport/Content/PolicyText")->GetComponent<engine::Text>();
    EXPECT_NE(text->text.find(f.t->services().privateFolder().string()), std::string::npos)
        << "names the folder the game keeps its files in";
    // The bold tags are part of the searched string, so the folder must appear whole and directly
    // between them.
    EXPECT_NE(text->text.find("<b>" + f.t->services().logFolder().string() + "</b>"), std::string::npos)
        << "names the folder the log is written to";
    EXPECT_NE(text->text.find("Nothing is sent anywhere"), std::string::npos);
    f.Tap(Find(policy, "AcceptButton"));
    ASSERT_TRUE(f.WaitForDepth(1));
    // This proves that the flag was written to the file; the HasAccepted check after it proves
    // that the running game gives the same answer.
    EXPECT_EQ(OnDisk().GetInt(game::PolicyAgreementController::PREF_HAS_ACCEPTED_POLICY), 1);
    EXPECT_TRUE(game::PolicyAgreementController::HasAccepted());
}

TEST(PolicyAgreement, TheTextScrollsAboveTheButtonInAnyWindow)
{
    // 489 x 870 is the window a 1024-high desktop opens; the others are a phone and a wide window.
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{489, 870}, Case{540, 960}, Case{360, 800}, Case{900, 700}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        DialogFlow f(c.width, c.height);
        auto* policy = f.Open("PolicyAgreement");
        ASSERT_NE(policy, nullptr);
        // Lets the layout settle at this window size before the rectangles are read.
        f.t.Frames(2);
        auto* viewport = Find(policy, "PolicyScroll/Viewport")->GetComponent<engine::RectTransform>();
        auto* text = Find(policy, "PolicyScroll/Viewport/Content/PolicyText")->GetComponent<engine::Text>();
        auto* button = Find(policy, "AcceptButton")->GetComponent<engine::RectTransform>();
        const engine::Rect box = viewport->frameScreenRect();
        EXPECT_GE(button->frameScreenRect().yMax(), 0.0f);
        // Screen y grows upwards, so yMax is the button's top and box.y the bottom of the text's
        // box. With the box starting at 200, the button may reach 200.5 at most; the half unit
        // absorbs rounding.
        EXPECT_LE(button->frameScreenRect().yMax(), box.y + 0.5f) << "the button stands below the text's box";
        // Measures the height the text needs at the width it was given. If that is 1500, the
        // text's rectangle must be at least 1499.5 high, however small the viewport is.
        EXPECT_GE(text->rectTransform().rect().height, text->Measure(text->rectTransform().rect().width).y - 0.5f)
            << "the text is laid out whole; what does not fit the box scrolls";
    }
}

TEST(Setting, TabReachesTheSwitchesAndSpaceFlipsTheFocusedOne)
{
    DialogFlow f;
    auto* setting = f.Open("Setting");
    ASSERT_NE(setting, nullptr);
    auto* music = Find(setting, "MusicToggle")->GetComponent<engine::Toggle>();
    // The starting state is remembered, not assumed, so the flip at the end is proved whether
    // music starts on or off.
    const bool was = music->isOn();
    engine::EventSystem& events = engine::EventSystem::Current();
    // Stops as soon as the switch has focus. The limit of eight presses keeps an unreachable
    // switch from looping forever, and the ASSERT that follows then reports it.
    for (int i = 0; i < 8 && events.currentSelectedGameObject() != music->gameObject(); ++i) f.input.PressKey(engine::Key::Tab);
    ASSERT_EQ(events.currentSelectedGameObject(), music->gameObject()) << "Tab reaches the music switch";
    EXPECT_TRUE(events.focusVisible());
    {
        const engine::PicturePtr frame = f.input.CaptureFrame();
        const engine::Rect r = music->GetComponent<engine::RectTransform>()->frameScreenRect();
        // The sample point lies 5 units left of the switch at mid-height, where the ring is drawn
        // and the switch itself is not. A switch starting at x 100 is sampled at 95.
        const engine::Vec2 w = f.input.ScreenToWindow({r.x - 5.0f, r.center().y});
        const engine::Rgb p = engine::test::InputDriver::Pixel(*frame, static_cast<int>(w.x), static_cast<int>(w.y));
        const engine::Color ring = engine::UiSystem::FOCUS_RING_COLOR;
        // The differences of the three channels are added on the 0 to 255 scale: 2 + 3 + 3 = 8
        // passes, 3 + 3 + 3 = 9 does not.
        EXPECT_LT(std::abs(p.r - ring.r * 255.0f) + std::abs(p.g - ring.g * 255.0f) + std::abs(p.b - ring.b * 255.0f), 9.0f)
            << "the focus ring beside the switch: " << int(p.r) << " " << int(p.g) << " " << int(p.b);
    }
    f.input.PressKey(engine::Key::Space);
    EXPECT_NE(music->isOn(), was) << "Space flips it";
}

TEST(Setting, ReadAloudIsOffUntilTappedOnThenSpeaksTheSwitchAndEachPopup)
{
    DialogFlow f;
    auto speech = std::make_unique<engine::test::RecordingSpeech>();
    // Taken before the recorder is moved into ReadAloud, since `speech` is null afterwards;
    // through this handle the test still reads what the recorder hears.
    const auto said = speech->said;
    engine::ReadAloud::Current().SetOutput(std::move(speech));
    auto* setting = f.Open("Setting");
    ASSERT_NE(setting, nullptr);
    auto* toggle = Find(setting, "ReadAloudToggle")->GetComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->isOn()) << "off on a first run";

    f.Tap(toggle->gameObject());
    EXPECT_TRUE(engine::ReadAloud::Current().enabled());
    EXPECT_EQ(engine::App::Current().prefs().GetInt(engine::ReadAloud::READ_ALOUD_KEY), 1);
    // Compares the whole list, so anything spoken while the screen opened, before the switch was
    // on, would fail here too.
    EXPECT_EQ(*said, (std::vector<std::string>{"Read aloud, on"})) << "the tap that turns it on is the first thing said";

    // Drops the switch's own words, so the next comparison holds only what opening the popup says.
    said->clear();
    ASSERT_NE(f.Open<PopupController>("Popup", PopupData(PopupType::OK, "Keep this doll?")), nullptr);
    EXPECT_EQ(*said, (std::vector<std::string>{"NOTICE. Keep this doll?"}));
}

TEST(RatePopup, ReadAloudSaysItsTitleAndMessageAsEveryPopupsAre)
{
    DialogFlow f;
    auto speech = std::make_unique<engine::test::RecordingSpeech>();
    const auto said = speech->said;
    engine::ReadAloud::Current().SetOutput(std::move(speech));
    // Turned on directly, before the popup opens, because the words under test are spoken as it
    // opens.
    engine::ReadAloud::Current().SetEnabled(true);
    ASSERT_NE(f.Open<game::RatePopupController>("RatePopup", PopupData(PopupType::OK, "Thanks")), nullptr);
    // A title that ends in its own question mark gets no full stop after it.
    EXPECT_EQ(*said, (std::vector<std::string>{
                         "Enjoying Poppet? Tap a star to rate the game. Your stars help other players find it."}));
}

TEST(Setting, ControlsShowTheStoredVolumesAndWhatChangesLastsAfterClosing)
{
    DialogFlow f;
    // Stored before the screen opens: 0.4 must show as a slider at 0.4 with music on, and 0 as
    // effects switched off.
    f.t->prefs().SetFloat(engine::AudioManager::BGM_VOLUME_KEY, 0.4f);
    f.t->prefs().SetFloat(engine::AudioManager::SFX_VOLUME_KEY, 0.0f);
    sdk::AnalyticsSdk::Get().LogEvent("Before");   // a local file exists
    // Asserted because the later check that the file is gone would prove nothing if it had never
    // existed.
    ASSERT_TRUE(std::filesystem::exists(sdk::AnalyticsSdk::Get().filePath()));

    auto* setting = f.Open("Setting");
    ASSERT_NE(setting, nullptr);
    auto* music = Find(setting, "MusicSlider")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(music->value(), 0.4f);
    EXPECT_TRUE(Find(setting, "MusicToggle")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(Find(setting, "EffectsToggle")->GetComponent<engine::Toggle>()->isOn()) << "effects at 0 are off";
    auto* analytics = Find(setting, "AnalyticsToggle")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(analytics->isOn());
    EXPECT_EQ(Find(setting, "VersionLabel")->GetComponent<engine::Text>()->text, std::string("Version ") + engine::BuildVersion())
        << "the build's own version";

    music->SetValue(0.7f);
    EXPECT_FLOAT_EQ(engine::AudioManager::Get().musicVolume(), 0.7f) << "heard at once";
    f.Tap(Find(setting, "EffectsToggle"));
    // Effects go from 0 to full volume when switched on. The fallback of -1 cannot be mistaken for
    // a stored 1.0, so a missing key fails.
    EXPECT_EQ(f.t->prefs().GetFloat(engine::AudioManager::SFX_VOLUME_KEY, -1), 1.0f) << "a switch stores at once";
    f.Tap(analytics->gameObject());
    EXPECT_FALSE(std::filesystem::exists(sdk::AnalyticsSdk::Get().filePath())) << "off deletes the file";

    // Each control says what it is and where it stands now.
    struct Spoken {
        const char* control;
        const char* words;
    };
    // The words must reflect the changes just made, not the values at opening: the slider's 0.7
    // reads as 70 percent, effects are now on and the analytics file is off.
    for (const Spoken& c : {Spoken{"MusicToggle", "Music, on"}, Spoken{"EffectsToggle", "Sounds, on"},
                            Spoken{"AnalyticsToggle", "Analytics file, off"}, Spoken{"MusicSlider", "Music volume, 70 percent"}})
        EXPECT_EQ(engine::AccessibleLabel::Of(Find(setting, c.control)), c.words);

    f.Tap(Find(setting, "DoneButton"));
    ASSERT_TRUE(f.WaitForDepth(1));
    // Opened only after the screen has closed, so it holds whatever closing wrote.
    const engine::PreferenceStore disk = OnDisk();
    EXPECT_FLOAT_EQ(disk.GetFloat(engine::AudioManager::BGM_VOLUME_KEY, -1), 0.7f) << "the slider lasts past a restart";
    // The fallback of 1 is the opposite of the expected 0, so a setting that never reached the
    // file fails.
    EXPECT_EQ(disk.GetInt(sdk::AnalyticsSdk::PREF_LOCAL_FILE, 1), 0);
}

} // namespace
} // namespace dialogs_test

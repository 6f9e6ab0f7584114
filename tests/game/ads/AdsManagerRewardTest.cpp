// The rewarded-video road: AdsManager::Reward -> the AdMob helper -> the SDK (the test double), and back
// on the main thread. Each test shows one way a real network can behave and what the player then sees.
#include "AdsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/AppServices.h"
#include "engine/resources/ResourceStore.h"
#include "game/ads/AdsLaunch.h"
#include "game/ads/HandleAdsManagerMessage.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

// The unit id the tests expect the placement Reward to load with. It is also passed straight to
// the helper in the test that runs without one.
constexpr const char* REWARD_UNIT = "ca-app-pub-0000000000000000/0000000103";
// The dialog sets the failure message into a fixed sentence and adds its own full stop. "Timeout"
// therefore reads "Timeout.", a message that ends in a stop, such as "No fill.", reads "No
// fill..", and an empty message leaves ". .". The tests compare whole strings, so a change to this
// wording breaks each of them.
constexpr const char* TIMEOUT_DIALOG = "There was a problem displaying this ads. Timeout. Please try again later.";

// Plays the user's part once a video is on screen, so the caller must have brought it there first.
// The close event is raised last in both cases; only the reward raised before it separates a paid
// view from a cancelled one. Callers step the world afterwards, before they read the answers.
void Watch(ScriptedMobileAds& ads, bool toTheEnd)
{
    auto& video = ads.video();
    if (toTheEnd) {
        video.OnAdCompleted.Raise();
        video.OnAdRewarded.Raise(sdk::ads::AdReward{});
    }
    video.OnAdClosed.Raise();
}

TEST(AdsManagerReward, AVideoWatchedPastTheLoadTimeoutPaysOnceWithoutADialog)
{
    AdsWorld w;
    Answers answers;
    AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
    EXPECT_TRUE(w.LoadingShown()) << "the player waits under the loading overlay";

    // The returned id names this load to the SDK double. Nothing answers it until the test calls
    // Complete or Fail, so the test decides how slow the network is.
    const int load = w.WaitForLoad(Format::RewardedVideo);
    EXPECT_EQ(w.ads->LastLoad(Format::RewardedVideo)->adUnitId, REWARD_UNIT);
    w.Seconds(1.0);
    w.ads->Complete(load);
    w.Frames(2);
    ASSERT_EQ(w.ads->CountOf(Format::RewardedVideo, "Show"), 1u) << "the loaded video is shown";

    w.Seconds(15.0);   // watching: load plus playback passes the 12 s load timeout
    EXPECT_TRUE(answers.values.empty()) << "nothing is answered while the video plays";
    Watch(*w.ads, true);
    w.Seconds(0.5);
    // Comparing the whole list checks the value and the number of answers together: a second true
    // would fail here as surely as a false.
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_FALSE(w.LoadingShown());

    // Another 20 s brings the time since the load to more than 36 s, so a timer left running by
    // the load or the playback would have shown itself by now.
    w.Seconds(20.0);
    EXPECT_EQ(answers.values, std::vector<bool>{true}) << "paid exactly once";
    EXPECT_TRUE(w.PopupTexts().empty());
    EXPECT_EQ(w.t.log().CountContaining("Admob_RewardLoadFail_"), 0u) << "no timeout after a video that loaded";
}

TEST(AdsManagerReward, ThreeRequestsBackToBackEachPay)
{
    // The shop's "Watch 3 ads": each request comes within 12 s of the one before.
    AdsWorld w;
    Answers answers;
    for (int i = 0; i < 3; ++i) {
        // The script is set before the request and again in each round, so the test needs no load
        // id and does not call Complete itself.
        w.ads->AnswerNextRewarded(ScriptedMobileAds::RewardAnswer::Finished);
        AdsManager::Reward(answers.Callback(), AdPlacement::Shop_Watchvideo_Unlockitem);
        // The answers pile up in one list, so round 0 waits for one entry and round 2 for three.
        // ASSERT ends the test at the first unanswered request, because a request still running
        // would have the following ones refused.
        ASSERT_TRUE(w.RunUntil([&] { return answers.values.size() == static_cast<size_t>(i + 1); }, 120)) << "request " << i;
        w.Seconds(2.0);
    }
    // The last request is at least 2 s old here, so 15 s more takes all three past their 12 s
    // limit.
    w.Seconds(15.0);
    EXPECT_EQ(answers.values, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(w.ads->CountOf(Format::RewardedVideo, "Load"), 3u);
    EXPECT_TRUE(w.PopupTexts().empty());
    EXPECT_EQ(w.t.log().CountContaining("Timeout"), 0u) << "an older load's timer never kills a newer request";
}

TEST(AdsManagerReward, ALoadThatNeverAnswersTimesOutAtTwelveSecondsAndItsLateVideoServesTheNextRequest)
{
    AdsWorld w;
    Answers answers;
    AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
    const int load = w.WaitForLoad(Format::RewardedVideo);
    // The clock is read after the load was seen, so the 12 s are measured from the load and not
    // from the call to Reward.
    const double started = w.app().time().time();

    // Waiting on the game clock stops just short of the limit: at 11.9 s nothing may be answered,
    // and the 0.5 s that follow reach 12.4 s, beyond the limit.
    w.RunUntil([&] { return w.app().time().time() - started >= 11.9; }, 2000);
    EXPECT_TRUE(answers.values.empty()) << "no answer before 12 s";
    w.Seconds(0.5);   // 12 s of game time, plus one poll of the manager
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_FALSE(w.LoadingShown()) << "the overlay goes";
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Admob_RewardLoadFail_Timeout"));
    EXPECT_EQ(w.WaitForPopups(1), std::vector<std::string>{TIMEOUT_DIALOG});
    EXPECT_EQ(w.EventMessage("AdsError_3"), "Timeout");

    w.Seconds(1.0);   // the network answers at 13 s
    w.ads->Complete(load);
    w.Frames(3);
    EXPECT_EQ(w.ads->CountOf(Format::RewardedVideo, "Show"), 0u) << "a video whose caller was answered is not shown";

    // A recorder of its own keeps this answer apart from the false the first caller already has.
    // No frame runs between the request and the checks, so the show has to happen inside Reward,
    // and the load count of 1 proves that the late video was reused.
    Answers next;
    AdsManager::Reward(next.Callback(), AdPlacement::Reward);
    EXPECT_EQ(w.ads->CountOf(Format::RewardedVideo, "Show"), 1u) << "the next request shows the loaded video at once";
    EXPECT_EQ(w.ads->CountOf(Format::RewardedVideo, "Load"), 1u);
    Watch(*w.ads, true);
    w.Seconds(0.5);
    EXPECT_EQ(next.values, std::vector<bool>{true});
}

TEST(AdsManagerReward, ATimeoutAndALoadedEventQueuedInTheSameFrameGiveOneAnswerAndNoVideo)
{
    AdsWorld w;
    Answers answers;
    AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
    const int load = w.WaitForLoad(Format::RewardedVideo);

    // In the frame whose routine phase times the load out, the network's loaded event arrives after it
    // (from the present phase): it waits in the dispatcher for the next frame.
    bool raised = false;
    // The log line remains once written, so each later frame would meet the condition again; the
    // flag keeps the load from being completed more than once.
    engine::Connection hook = w.app().onPresent.Subscribe([&] {
        if (!raised && w.t.log().Has(engine::LogLevel::Info, "Admob_RewardLoadFail_Timeout")) {
            raised = true;
            w.ads->Complete(load);
        }
    });
    w.Seconds(14.0);
    // The handler refers to locals of this test, so it is taken off before they go out of scope.
    hook.Disconnect();
    // Without this check the test could pass although the two events never met in one frame.
    ASSERT_TRUE(raised);
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_EQ(w.ads->CountOf(Format::RewardedVideo, "Show"), 0u) << "no video opens over the error dialog";
    EXPECT_EQ(w.WaitForPopups(1).size(), 1u);
    EXPECT_TRUE(w.ads->video().IsLoaded()) << "the video stays loaded for the next request";
}

TEST(AdsManagerReward, ClosingAfterTheRewardPaysAndClosingDuringPlaybackCancelsWithoutADialog)
{
    struct Case {
        const char* why;
        bool watchedToTheEnd;
        bool paid;
    };
    const Case cases[] = {
        {"closed after the rewarded event: Finished", true, true},
        {"closed during playback: Canceled", false, false},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps a loaded video, a dialog or a log line of one case out
        // of the next.
        AdsWorld w;
        Answers answers;
        AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
        w.ads->Complete(w.WaitForLoad(Format::RewardedVideo));
        w.Frames(2);
        w.Seconds(3.0);
        Watch(*w.ads, c.watchedToTheEnd);
        w.Seconds(0.5);
        EXPECT_EQ(answers.values, std::vector<bool>{c.paid}) << c.why;
        // Dialogs need some frames to open, and PopupTexts does not wait. Checked at once, the
        // list could be empty merely because a dialog was still on its way.
        w.Frames(30);
        EXPECT_TRUE(w.PopupTexts().empty()) << c.why << ": a cancelled video opens no dialog";
        EXPECT_FALSE(w.LoadingShown()) << c.why;
    }
}

TEST(AdsManagerReward, EventsRaisedTwiceOutOfOrderOrFromAnotherThreadStillGiveOneAnswer)
{
    using Script = std::function<void(ScriptedMobileAds&, int load)>;
    // The script runs once the load has been requested; afterwards the loop plays whatever is on
    // screen. The fields paid and shows are the single answer and the number of Show calls
    // expected when all is over.
    struct Case {
        const char* why;
        Script script;
        bool paid;
        size_t shows;
        bool playToTheEnd = true;   // once on screen (false: closed early)
    };
    const Case cases[] = {
        {"loaded twice, closed twice",
         [](ScriptedMobileAds& ads, int load) {
             // Nothing steps the world between these six calls, so both duplicates are already
             // raised when the frames start.
             ads.Complete(load);
             ads.Complete(load);
             ads.video().OnAdCompleted.Raise();
             ads.video().OnAdRewarded.Raise({});
             ads.video().OnAdClosed.Raise();
             ads.video().OnAdClosed.Raise();
         },
         true, 1},
        {"closed and rewarded before anything was on screen, then a proper play",
         [](ScriptedMobileAds& ads, int load) {
             // The play that follows is closed early, so the expected false proves that a reward
             // raised before the show is not kept and paid out later.
             ads.video().OnAdClosed.Raise();
             ads.video().OnAdRewarded.Raise({});
             ads.Complete(load);
         },
         false, 1, false},
        {"every event from another thread",
         [](ScriptedMobileAds& ads, int) {
             // The video is marked loaded and its event raised by hand, so both happen on the
             // other thread and the load id is not needed.
             ScriptedMobileAds::OnOtherThread([&] {
                 ads.video().loaded = true;
                 ads.video().OnAdLoaded.Raise();
             });
         },
         true, 1},
        {"failed, then loaded anyway",
         [](ScriptedMobileAds& ads, int load) {
             // The failure comes first and settles the answer; the load that succeeds after it
             // must not open a video for a caller who has been told no.
             ads.Fail(load, "No fill.");
             ads.Complete(load);
         },
         false, 0},
    };
    for (const Case& c : cases) {
        AdsWorld w;
        Answers answers;
        AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
        const int load = w.WaitForLoad(Format::RewardedVideo);
        c.script(*w.ads, load);
        w.Frames(3);
        // Skips the cases with nothing left to play: the failed load never shows a video, and a
        // script that raised its own closing events may have its answer already.
        if (w.ads->CountOf(Format::RewardedVideo, "Show") > 0 && answers.values.empty()) {
            // A video on screen: played to the end or closed early, from another thread.
            ScriptedMobileAds::OnOtherThread([&] { Watch(*w.ads, c.playToTheEnd); });
        }
        // Runs past the 12 s limit, so an extra answer from a timer would appear as a second entry
        // in the list.
        w.Seconds(15.0);
        EXPECT_EQ(answers.values, std::vector<bool>{c.paid}) << c.why;
        EXPECT_EQ(w.ads->CountOf(Format::RewardedVideo, "Show"), c.shows) << c.why;
        // The world already reports misuse of the SDK as a failure when it happens; this check
        // adds which case it was.
        EXPECT_TRUE(w.ads->misuses().empty()) << c.why;
    }
}

TEST(AdsManagerReward, ASecondRequestWhileOneRunsIsRefusedAtOnce)
{
    AdsWorld w;
    Answers first, second;
    AdsManager::Reward(first.Callback(), AdPlacement::Reward);
    w.WaitForLoad(Format::RewardedVideo);
    AdsManager::Reward(second.Callback(), AdPlacement::Shop_Watchvideo_Unlockitem);
    EXPECT_EQ(second.values, std::vector<bool>{false}) << "answered before Reward returns";
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Warning, AdsManager::REWARD_BUSY_WARNING));
    EXPECT_TRUE(w.LoadingShown()) << "the first request's overlay stays";
    EXPECT_EQ(w.ads->CountOf(Format::RewardedVideo, "Load"), 1u);

    // The last load is still the first request's, since the refused one did not start any.
    w.ads->Complete(w.ads->LastLoad(Format::RewardedVideo)->id);
    w.Frames(2);
    Watch(*w.ads, true);
    w.Seconds(0.5);
    EXPECT_EQ(first.values, std::vector<bool>{true});
    w.Frames(30);
    EXPECT_TRUE(w.PopupTexts().empty()) << "the refused request opens no dialog";
}

TEST(AdsManagerReward, ARequestWithoutAHelperIsAnswered)
{
    AdsWorld w;
    // An empty factory at this path leaves the manager without an AdMob helper to create. The
    // registration is reached through a static call and not through the world, which is why the
    // test puts the templates back at its end.
    engine::ResourceStore::RegisterTemplate(AdsManager::ADMOB_TEMPLATE_PATH, {});   // (the next world registers it again)

    Answers answers;
    AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "AdmobManager not found in Resources"));
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "FacebookAudienceNetworkHelper not found in Resources"));
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "EngineAdsHelper not found in Resources"));
    // No frame has run since the request, so this answer was given inside Reward.
    EXPECT_EQ(answers.values, std::vector<bool>{false}) << "no network: nothing is tried";
    EXPECT_FALSE(w.LoadingShown());
    EXPECT_EQ(w.WaitForPopups(1),
              std::vector<std::string>{"There was a problem displaying this ads. . Please try again later."});

    // The helper's own entry point, with no helper to be had, answers instead of leaving its caller waiting.
    RewardAnswers direct;
    AdMobManager::RewardAdmob(direct.Callback(), REWARD_UNIT);
    ASSERT_EQ(direct.values.size(), 1u);
    EXPECT_EQ(direct.values[0].type, RewardResult::Type::LoadFailed);
    EXPECT_EQ(direct.values[0].MessageOrEmpty(), AdMobManager::NO_HELPER_TEXT);
    Quorvane::AdsMediation::RegisterAdsTemplates();
}

TEST(AdsManagerReward, OfflineTheRewardedRequestShowsTheNoInternetDialog)
{
    AdsWorldOptions offline;
    offline.networkReachable = false;
    AdsWorld w(offline);
    Answers answers;
    AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
    w.Seconds(0.5);
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_TRUE(w.ads->Loads().empty()) << "offline, the SDK is not asked";
    EXPECT_EQ(w.WaitForPopups(1),
              std::vector<std::string>{"There was a problem displaying this ads. No internet connection.. Please try again later."});
    EXPECT_EQ(w.EventMessage("AdsError_3"), "No internet connection.");
}

TEST(AdsManagerReward, AFailedLoadTellsTheCallerAndLogsTheNetworksText)
{
    AdsWorld w;
    Answers answers;
    AdsManager::Reward(answers.Callback(), AdPlacement::Shop_Watchvideo_Unlockitem);
    w.ads->Fail(w.WaitForLoad(Format::RewardedVideo), "No fill.");
    w.Seconds(0.5);
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Admob_RewardLoadFail_No fill."));
    EXPECT_EQ(w.WaitForPopups(1),
              std::vector<std::string>{"There was a problem displaying this ads. No fill.. Please try again later."});
    // The number in the event name goes with the placement: 6 for this one, 3 for the placement
    // Reward in the other tests. The exact list also proves that a single event was sent.
    EXPECT_EQ(w.EventNames(), std::vector<std::string>{"AdsError_6"});
}

TEST(AdsManagerReward, TwoListenersOpenTwoDialogsAndSendTwoEvents)
{
    AdsWorld w;
    // Called for its effect alone: the manager and the listener that comes with it exist before a
    // second listener is added.
    w.Manager();
    engine::GameObject* second = engine::GameObject::Create("SecondListener");
    second->AddComponent<Quorvane::AdsMediation::HandleAdsManagerMessage>();
    w.Frame();

    // An empty callback is allowed; the failure still reaches the listeners.
    AdsManager::Reward({}, AdPlacement::Reward);
    w.ads->Fail(w.WaitForLoad(Format::RewardedVideo), "No fill.");
    w.Seconds(0.5);
    EXPECT_EQ(w.WaitForPopups(2).size(), 2u);
    EXPECT_EQ(w.EventNames(), (std::vector<std::string>{"AdsError_3", "AdsError_3"}));
}

TEST(AdsManagerReward, ACallbackOfAScreenThatHasGoneDoesNothing)
{
    AdsWorld w;
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    auto* owner = screen->AddComponent<Quorvane::AdsMediation::HandleAdsManagerMessage>();
    int calls = 0;
    // The delegate is bound to a component of the screen, so its life decides whether the callback
    // may still run.
    AdsManager::Reward(Quorvane::AdsMediation::BoolDelegate::For(owner, [&](bool) { ++calls; }), AdPlacement::Reward);
    const int load = w.WaitForLoad(Format::RewardedVideo);
    // The screen is destroyed and a frame run before the load fails, so the answer arrives when
    // its owner is already gone.
    engine::GameObject::Destroy(screen);
    w.Frame();
    w.ads->Fail(load, "No fill.");
    w.Seconds(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(w.LoadingShown()) << "the request still ends";
}

} // namespace
} // namespace ads_test

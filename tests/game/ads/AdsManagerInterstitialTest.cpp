// Interstitials: the no-show request, its bounded wait, the cached ad, the show and close, the spacing
// clock, and events of an ad that has been replaced.
#include "AdsTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

// The units the load checks compare against: the first is what a request for Inter_Splash must
// carry, the second what a show with nothing loaded must ask for by itself.
constexpr const char* SPLASH_UNIT = "ca-app-pub-0000000000000000/0000000104";
constexpr const char* DEFAULT_INTERSTITIAL = "ca-app-pub-0000000000000000/0000000002";

TEST(AdsManagerInterstitial, ALoadedInterstitialIsShownAndItsCloseIsReported)
{
    AdsWorld w;
    Answers loaded, closed;
    // The last argument asks for the loading overlay; the splash request goes without it.
    w.Manager().RequestInterstitialNoShow(AdPlacement::Inter_Splash, loaded.Callback(), false);
    EXPECT_TRUE(w.Manager().isLoadingInterstitial);
    const int load = w.WaitForLoad(Format::Interstitial);
    EXPECT_EQ(w.ads->LastLoad(Format::Interstitial)->adUnitId, SPLASH_UNIT) << "the placement's own unit";
    w.ads->Complete(load);
    // The answer is looked for after a short run of the world, so the test does not require it to
    // arrive inside Complete.
    w.Seconds(0.2);
    EXPECT_EQ(loaded.values, std::vector<bool>{true});
    EXPECT_FALSE(w.Manager().isLoadingInterstitial);

    w.Manager().ShowInterstitial(AdPlacement::Inter_Splash, closed.Callback());
    EXPECT_EQ(w.ads->CountOf(Format::Interstitial, "Show"), 1u);
    EXPECT_TRUE(w.AdMob().showingAds);
    w.ads->lastInterstitial()->OnAdClosed.Raise();
    // Both closes are raised before a frame runs. The caller must still hear one: a repeated
    // answer would leave {true, true} in `closed`.
    w.ads->lastInterstitial()->OnAdClosed.Raise();   // a network that reports twice
    w.Frames(2);
    EXPECT_EQ(closed.values, std::vector<bool>{true});
    EXPECT_FALSE(w.AdMob().showingAds);
    EXPECT_TRUE(w.ads->lastInterstitial()->IsDestroyed()) << "a closed interstitial is destroyed";
}

// Runs one timeline for three kinds of caller: the load stays unanswered past the limit, the
// request is given up, and a second request must then work normally. A loading flag left set would
// block that second request.
TEST(AdsManagerInterstitial, ARequestTheNetworkNeverAnswersFailsAtTwelveSecondsAndLetsTheNextOneThrough)
{
    struct Case {
        const char* why;
        bool withCallback;
        bool showLoading;
    };
    const Case cases[] = {
        {"the splash's start-up ad: a callback, no overlay", true, false},
        {"the first start's preload: no callback, no overlay", false, false},
        {"the dress room's: a callback and the overlay", true, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, so no cached ad, loading flag or pending load comes from
        // the case before.
        AdsWorld w;
        Answers loaded;
        AdsManager::InterstitialDelegate callback;
        // Without a callback the delegate stays empty, and the timeout shows only in the loading
        // flag, the overlay and the log.
        if (c.withCallback) callback = loaded.Callback();
        w.Manager().RequestInterstitialNoShow(AdPlacement::Inter_Splash, callback, c.showLoading);
        // This load is never completed; its id is kept to tell the later load from it.
        const int never = w.WaitForLoad(Format::Interstitial);
        // The two waits bracket the limit: 11.8 s is still inside it, and 11.8 + 0.5 = 12.3 s is
        // past it, with some room for the frames spent before the load began.
        w.Seconds(11.8);
        EXPECT_TRUE(loaded.values.empty()) << c.why;
        EXPECT_TRUE(w.Manager().isLoadingInterstitial) << c.why;
        w.Seconds(0.5);
        // A caller with a callback hears false exactly once; for one without, the list must stay
        // empty.
        EXPECT_EQ(loaded.values, c.withCallback ? std::vector<bool>{false} : std::vector<bool>{}) << c.why;
        EXPECT_FALSE(w.Manager().isLoadingInterstitial) << c.why;
        EXPECT_FALSE(w.LoadingShown()) << c.why;
        EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "ad load failed, message: Timeout")) << c.why;

        // The next request is let through, and a network that answers it is heard.
        Answers next;
        w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, next.Callback(), false);
        EXPECT_FALSE(w.t.log().Has(engine::LogLevel::Warning, "Previous interstitial request is still loading")) << c.why;
        const int load = w.WaitForLoad(Format::Interstitial);
        EXPECT_NE(load, never) << c.why << ": a new load";
        w.ads->Complete(load);
        w.Seconds(0.2);
        EXPECT_EQ(next.values, std::vector<bool>{true}) << c.why;
    }
}

// Giving up on a request ends the wait but does not discard the ad: the caller is answered at the
// limit, and an ad that loads later stays available to a show.
TEST(AdsManagerInterstitial, WithTheOverlayALoadTakingThirteenSecondsFailsAtTwelveAndIsShownByTheNextShow)
{
    AdsWorld w;
    Answers loaded;
    w.Manager().RequestInterstitialNoShow(AdPlacement::ClickButtonSave_Interstitial, loaded.Callback(), true);
    EXPECT_TRUE(w.LoadingShown());
    const int load = w.WaitForLoad(Format::Interstitial);
    w.Seconds(11.8);
    EXPECT_TRUE(loaded.values.empty());
    w.Seconds(0.5);
    EXPECT_EQ(loaded.values, std::vector<bool>{false});
    EXPECT_FALSE(w.LoadingShown());
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "ad load failed, message: Timeout"));
    // The failure is also remembered in the helper, yet it must not keep the late ad from being
    // shown below.
    EXPECT_TRUE(w.AdMob().lastInterstitialRequestIsFailed);

    w.Seconds(0.8);   // 13 s: the network answers after all
    w.ads->Complete(load);
    w.Frames(2);
    // A late answer passed on to the same callback would make this {false, true}.
    EXPECT_EQ(loaded.values, std::vector<bool>{false}) << "nobody is told about the late load";
    Answers closed;
    // The show goes to the helper itself, because the manager's own ShowInterstitial only logs an
    // error while no request has succeeded.
    w.AdMob().ShowInterstitial(AdPlacement::ClickButtonSave_Interstitial, closed.Callback());
    EXPECT_EQ(w.ads->CountOf(Format::Interstitial, "Show"), 1u) << "the late interstitial is shown";
}

TEST(AdsManagerInterstitial, ARequestWhileOneIsCachedIsAnsweredNextFrameWithoutAnSdkRequest)
{
    AdsWorld w;
    // Scripts the SDK's answer in advance, so the first request succeeds without a Complete call.
    w.ads->AnswerNextInterstitialLoad(true);
    Answers first, second;
    w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, first.Callback(), false);
    w.RunUntil([&] { return !first.values.empty(); });
    // The number of loads before the second request; it must be the same afterwards, although that
    // request names another placement.
    const size_t loads = w.ads->Loads().size();

    w.Manager().RequestInterstitialNoShow(AdPlacement::Inter_Splash, second.Callback(), false);
    // Answering inside the call would run the caller's code before RequestInterstitialNoShow has
    // returned to it.
    EXPECT_TRUE(second.values.empty()) << "not inside the call";
    w.Frame();
    w.Seconds(0.1);
    EXPECT_EQ(second.values, std::vector<bool>{true});
    EXPECT_EQ(w.ads->Loads().size(), loads) << "the cached interstitial is reused";
}

TEST(AdsManagerInterstitial, ASecondRequestWhileOneLoadsIsRefusedAndTheFirstGoesOn)
{
    AdsWorld w;
    Answers first, second;
    w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, first.Callback(), false);
    const int load = w.WaitForLoad(Format::Interstitial);
    // The overlay is asked for here on purpose, so the check below proves that the refusal comes
    // before it is put up.
    w.Manager().RequestInterstitialNoShow(AdPlacement::Inter_Splash, second.Callback(), true);
    // No frame has run since the call, so the refusal is given at once, unlike the answer for a
    // cached ad.
    EXPECT_EQ(second.values, std::vector<bool>{false});
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Warning, "Previous interstitial request is still loading"));
    EXPECT_FALSE(w.LoadingShown()) << "a refused request leaves the overlay alone";
    w.ads->Complete(load);
    w.Seconds(0.2);
    EXPECT_EQ(first.values, std::vector<bool>{true});
    EXPECT_EQ(w.ads->Loads().size(), 1u);
}

// Uses the helper directly: the manager refuses a second request during a load, while the helper
// drops the first ad and goes on with the new one.
TEST(AdsManagerInterstitial, AStaleLoadedEventOfAReplacedAdTellsTheNextRequestNothing)
{
    AdsWorld w;
    AdMobManager& helper = w.AdMob();
    Answers first, second;
    helper.RequestAdmobInterstitialNoShow("unit-a", first.Callback(), false);
    // Taken before the second request, after which lastInterstitial() no longer gives this ad.
    auto replaced = w.ads->lastInterstitial();
    helper.RequestAdmobInterstitialNoShow("unit-b", second.Callback(), false);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Previous Interstitial load is not finished"));
    EXPECT_TRUE(replaced->IsDestroyed());
    EXPECT_EQ(first.values, std::vector<bool>{false}) << "the replaced caller is answered, once";

    // The old ad is made to look loaded as well, so the event has to be ignored for coming from a
    // replaced ad and not for lacking a loaded one.
    replaced->loaded = true;
    replaced->OnAdLoaded.RaiseEvenIfDestroyed();   // a network that raises after Destroy
    w.Frames(2);
    EXPECT_TRUE(second.values.empty()) << "the old ad's event does not answer the new request";
    helper.ShowInterstitial(AdPlacement::Interstitial, {});
    EXPECT_EQ(w.ads->CountOf(Format::Interstitial, "Show"), 0u) << "nothing out of context";

    w.ads->Complete(w.ads->LastLoad(Format::Interstitial)->id);
    w.Frames(2);
    EXPECT_EQ(second.values, std::vector<bool>{true});
    // Still the single false from the replacement; the new ad's success is not reported to the old
    // caller.
    EXPECT_EQ(first.values, std::vector<bool>{false});
}

TEST(AdsManagerInterstitial, AnAdOnScreenStaysCurrentUntilItCloses)
{
    AdsWorld w;
    AdMobManager& helper = w.AdMob();
    w.ads->AnswerNextInterstitialLoad(true);
    Answers loaded, closed, next;
    helper.RequestAdmobInterstitialNoShow("unit-a", loaded.Callback(), false);
    w.RunUntil([&] { return !loaded.values.empty(); });
    helper.ShowInterstitial(AdPlacement::Interstitial, closed.Callback());
    auto shown = w.ads->lastInterstitial();
    // While it is up, the game asks for the next one.
    helper.RequestAdmobInterstitialNoShow("unit-b", next.Callback(), false);
    // Destroying it here would lose the close event that the caller of the show is waiting for.
    EXPECT_FALSE(shown->IsDestroyed()) << "the ad on screen is not replaced";
    w.Frames(3);   // the shortcut closes the shown ad on the frame after its show
    EXPECT_EQ(closed.values, std::vector<bool>{true});
    // The shown ad's close must not be taken as an answer to the request made meanwhile.
    EXPECT_TRUE(next.values.empty());
}

TEST(AdsManagerInterstitial, ShowWithoutALoadedAdLoadsTheDefaultUnitOrAnswersFalseAfterAFailure)
{
    {
        // First case: nothing was requested before, so the show starts a load itself and displays
        // the ad once it completes.
        AdsWorld w;
        w.AdMob().ShowInterstitial(AdPlacement::Interstitial, {});
        const auto load = w.ads->LastLoad(Format::Interstitial);
        // An assertion that stops the test, since `load` is dereferenced below.
        ASSERT_TRUE(load);
        EXPECT_EQ(load->adUnitId, DEFAULT_INTERSTITIAL) << "the helper's own load uses the default unit";
        w.ads->Complete(load->id);
        w.Frames(2);
        EXPECT_EQ(w.ads->CountOf(Format::Interstitial, "Show"), 1u) << "shown when ready";
    }
    {
        // Second case: the last request failed, so the show answers its caller without a frame
        // running instead of waiting for another load.
        AdsWorld w;
        Answers loaded, closed;
        w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, loaded.Callback(), false);
        w.ads->Fail(w.WaitForLoad(Format::Interstitial), "No fill.");
        w.Seconds(0.2);
        EXPECT_EQ(loaded.values, std::vector<bool>{false});
        EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "ad load failed, message: No fill."));
        w.AdMob().ShowInterstitial(AdPlacement::Interstitial, closed.Callback());
        EXPECT_EQ(closed.values, std::vector<bool>{false}) << "after a failed request: false at once";
    }
}

TEST(AdsManagerInterstitial, ShowBeforeAnySuccessLogsAndCallsNothing)
{
    AdsWorld w;
    Answers closed;
    w.Manager().ShowInterstitial(AdPlacement::Inter_Splash, closed.Callback());
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, "currentAdsHelper is null due to all ads failed to load"));
    // Not even false is reported, so a caller cannot rely on this callback to continue when no
    // request has succeeded.
    EXPECT_TRUE(closed.values.empty());
    EXPECT_TRUE(w.ads->CallsOf(Format::Interstitial, "Show").empty());
}

TEST(AdsManagerInterstitial, AnEmptyCallbackWithAdsNotAllowedDoesNothingVisible)
{
    AdsWorld w;
    // A handler that returns true hides the ads of that placement.
    w.Manager().configPlacementHideAds.Add([](AdPlacement::Type p) { return p == AdPlacement::Interstitial; });
    // The empty callback leaves nobody to answer, and the overlay is requested so that its absence
    // means something.
    w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, {}, true);
    EXPECT_FALSE(w.LoadingShown());
    EXPECT_FALSE(w.Manager().isLoadingInterstitial);
    // Some frames are run so that a load or popup put off to a later frame would be caught too.
    w.Frames(5);
    EXPECT_TRUE(w.ads->Loads().empty());
    EXPECT_TRUE(w.PopupTexts().empty());
}

TEST(AdsManagerInterstitial, SpacingCountsGameTimeFromTheRequest)
{
    AdsWorld w;
    AdsManager& m = w.Manager();
    EXPECT_TRUE(m.HasEnoughTimeBetweenInterstitial()) << "the first check after start";
    // With 15 s of spacing and a request at 100, the check fails at 114.9 (14.9 s passed) and
    // holds at exactly 115.0, so the limit itself is enough.
    AdsManager::TIME_BETWEEN_ADS() = 15.0f;
    m.time = 100.0;
    m.RequestInterstitialNoShow(AdPlacement::Interstitial, {}, false);
    EXPECT_DOUBLE_EQ(m.timeLastShowInterstitial, 100.0) << "taken at the request, not at the show";
    m.time = 114.9;
    EXPECT_FALSE(m.HasEnoughTimeBetweenInterstitial());
    m.time = 115.0;
    EXPECT_TRUE(m.HasEnoughTimeBetweenInterstitial());

    // Paused game time does not count.
    w.app().time().SetTimeScale(0.0f);
    // Back to the moment of the request, so none of the spacing has passed; 30 s with the time
    // scale at 0 must leave it so.
    m.time = 100.0;
    w.Seconds(30.0);
    EXPECT_DOUBLE_EQ(m.time, 100.0);
    EXPECT_FALSE(m.HasEnoughTimeBetweenInterstitial());
    w.app().time().SetTimeScale(1.0f);
    // Slightly more than 15 s, so that adding up many frame times cannot end just short of the
    // limit.
    w.Seconds(15.05);
    EXPECT_TRUE(m.HasEnoughTimeBetweenInterstitial());
}

TEST(AdsManagerInterstitial, OfflineBannersAndInterstitialsAreRefusedWithoutAskingTheSdk)
{
    AdsWorldOptions offline;
    offline.networkReachable = false;
    AdsWorld w(offline);
    Answers banner, interstitial;
    w.Manager().ShowBanner(AdPlacement::Banner, banner.Callback());
    w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, interstitial.Callback(), true);
    // Both refusals are read before any frame runs; the frames below then show that no SDK call
    // follows later.
    EXPECT_EQ(banner.values, std::vector<bool>{false});
    EXPECT_EQ(interstitial.values, std::vector<bool>{false});
    EXPECT_FALSE(w.LoadingShown());
    w.Frames(5);
    EXPECT_TRUE(w.ads->Loads().empty());
    EXPECT_TRUE(w.ads->CallsOf(Format::Banner, "Create").empty());
}

TEST(AdsManagerInterstitial, TeardownWithEventsInFlightCallsNothingAfterwards)
{
    // Declared outside the block because the callbacks refer to them: they must outlive the world,
    // and they are read after it is gone.
    Answers loaded;
    bool rewarded = false;
    {
        AdsWorld w;
        w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, loaded.Callback(), false);
        AdsManager::Reward([&](bool) { rewarded = true; }, AdPlacement::Reward);
        // Both loads must have started before the events are raised, so that there are requests in
        // flight to be answered.
        const int interstitial = w.WaitForLoad(Format::Interstitial);
        const int video = w.WaitForLoad(Format::RewardedVideo);
        // Answers raised from the SDK's thread; they wait in the dispatcher when the App goes.
        ScriptedMobileAds::OnOtherThread([&] {
            w.ads->lastInterstitial()->OnAdLoaded.Raise();
            w.ads->video().OnAdFailedToLoad.Raise("No fill.");
        });
        (void)interstitial;
        (void)video;
    }
    // No frame ran between the events and the teardown, so an answer here could only have come
    // from the teardown itself.
    EXPECT_TRUE(loaded.values.empty());
    EXPECT_FALSE(rewarded);
}

} // namespace
} // namespace ads_test

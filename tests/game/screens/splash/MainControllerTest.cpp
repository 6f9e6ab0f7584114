// The splash's start routine: the first start, later starts with every kind of start-up ad answer, the
// bounded analytics wait, the final Load, the back key, and the warm-up that leaves the showroom's first
// build nothing to load. Driven frame by frame through the headless app (1/60 s a frame).
#include "SplashFixture.h"

#include "engine/input/Input.h"
#include "game/ads/AdsLaunch.h"
#include "game/ads/AdsManager.h"
#include "game/savedata/User.h"
#include "sdk/analytics/RemoteConfig.h"
#include "engine/core/AtomicFile.h"
#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace splash_test;
using game::MainController;
using Analytics = SplashRun::Options::Analytics;

namespace {

// Scans the recorded analytics entries for one whose "type" equals the given type and whose field
// under the given key holds the given value. A field that is absent reads as an empty string, so
// an entry lacking the key is passed over instead of throwing.
bool Reported(const char* type, const char* key, const char* value)
{
    // The "" default makes value() return a std::string, so both comparisons are of text and not
    // of pointers.
    for (const auto& r : sdk::AnalyticsSdk::Get().recent())
        if (r.value("type", "") == type && r.value(key, "") == value) return true;
    return false;
}
// True once everything the splash reports has been recorded. Each Reported call searches the list
// from its start, so the order of the entries does not matter, and a single absent one makes the
// result false.
bool SplashAnalyticsSent()
{
    return Reported("event", "name", "Splash_Show") && Reported("screen_view", "screen_name", "Splash") &&
           Reported("screen_view", "screen_class", "Main") && Reported("user_property", "name", "VersionCode") &&
           Reported("user_property", "value", "2");
}

} // namespace

TEST(SplashStart, FirstStartPreloadsTheGameInterstitialAndOpensTheShowroom)
{
    // Taken before the run exists, so the comparison at the end is against a document this splash
    // had no part in writing.
    const std::string firstLaunch = FirstLaunchDocument();
    SplashRun run;
    run.LoadMain();
    EXPECT_EQ(Manager::Object(), nullptr) << "nothing uses the screen manager before the start routine";
    run.t.Frames(3);
    ASSERT_NE(Manager::Object(), nullptr);
    EXPECT_EQ(Manager::stackCount(), 0) << "\"Main\" went by before the manager listened: never on the stack";
    EXPECT_EQ(Manager::Object()->GetState(), HostState::SHIELD_OFF) << "no fade covers the splash";
    ASSERT_TRUE(run.RunToShowroom());

    // One load: the game's interstitial, preloaded without anyone waiting for it (it is never answered here).
    ASSERT_EQ(run.ads.InterstitialLoads().size(), 1u);
    // Only where the ad unit ids differ between placements can a load be traced to its placement.
    // Otherwise the single load counted above is all that can be checked.
    if (AdsScript::UnitsTellPlacementsApart()) {
        EXPECT_TRUE(run.ads.LoadsOf(AdsScript::SplashUnit()).empty()) << "the first start never asks for the start-up ad";
        EXPECT_EQ(run.ads.LoadsOf(AdsScript::InterstitialUnit()).size(), 1u);
    }
    for (const Sample& s : run.samples()) EXPECT_FALSE(s.loading) << "without the overlay, frame " << s.frame;
    EXPECT_TRUE(run.ads.Shows().empty());
    EXPECT_FLOAT_EQ(Quorvane::AdsMediation::AdsManager::TIME_BETWEEN_ADS(), 15.0f);
    EXPECT_EQ(Manager::ShieldColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.7f}));

    const nlohmann::json disk = PrefsOnDisk(run.t.app());
    EXPECT_EQ(disk["ints"]["OPEN_COUNT"], 1);
    EXPECT_EQ(disk["strings"]["USER_DATA"], firstLaunch) << "the stored document is exactly the one the save data creates";

    // Both counters cover loads made during the showroom's own build, so zero means that whatever
    // it needed was already in memory when the build began.
    SampleShowroom* showroom = run.Showroom();
    EXPECT_EQ(showroom->atlasesLoadedByBuild, 0) << "the warm-up loaded every atlas the showroom shows";
    EXPECT_EQ(showroom->resourcesLoadedByBuild, 0);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::MainController(), showroom);
    EXPECT_EQ(run.Splash(), nullptr) << "the splash is gone";
    EXPECT_TRUE(SplashAnalyticsSent());
}

// Each row is a start of its own with a fresh SplashRun. The time to the Load shows which path was
// taken: the ad's answer ends the wait early, and silence ends it at 5 seconds.
TEST(SplashStart, LaterStartsWaitForTheStartupAdWithinItsLimit)
{
    using Answer = AdsScript::Answer;
    struct Case {
        const char* why;
        AdsScript::Plan plan;
        bool networkReachable;
        bool shown;
        double loadAfterAtLeast;   // seconds from the splash's first frame to the showroom's Load
        double loadAfterAtMost;
    };
    // A plan reads: whether an answer comes, whether the load succeeds, and after how many
    // seconds. The 5.05 s row answers just past the 5 s limit, so it must leave in the same 5.0 to
    // 5.1 s window as the row that never answers. The offline row also has a plan that never
    // answers, yet must finish within 0.5 s, which proves that the refusal did not wait for the
    // script.
    const Case cases[] = {
        {"loads at once", {Answer::After, true, 0.0}, true, true, 0.0, 0.5},
        {"loads after 1 s", {Answer::After, true, 1.0}, true, true, 1.0, 1.2},
        {"fails to load", {Answer::After, false, 0.0}, true, false, 0.0, 0.5},
        {"never answers", {Answer::Never, true, 0.0}, true, false, 5.0, 5.1},
        {"answers after the limit", {Answer::After, true, 5.05}, true, false, 5.0, 5.1},
        {"offline: no is answered inside the request", {Answer::Never, false, 0.0}, false, false, 0.0, 0.5},
    };
    for (const Case& c : cases) {
        SplashRun run({.networkReachable = c.networkReachable});
        // The seed and the ad plan have to be in place before LoadMain, because the start routine
        // acts on both as soon as it runs.
        SeedLaterStart(run.t.app(), 2, 1);
        run.ads.splash = c.plan;
        run.LoadMain();
        ASSERT_TRUE(run.RunToShowroom()) << c.why;

        // One start-up load, asked without the overlay; offline the ads layer refuses it before the SDK.
        EXPECT_EQ(run.ads.InterstitialLoads().size(), c.networkReachable ? 1u : 0u) << c.why;
        if (AdsScript::UnitsTellPlacementsApart()) {
            EXPECT_EQ(run.ads.LoadsOf(AdsScript::SplashUnit()).size(), c.networkReachable ? 1u : 0u) << c.why;
        }
        for (const Sample& s : run.samples()) EXPECT_FALSE(s.loading) << c.why << ", frame " << s.frame;

        // The first frame in which the screen manager fades out stands for the moment of the Load.
        // It is the end point for the timing below and the latest frame in which the ad may
        // appear.
        const Sample* fadeOut = run.FirstWith(HostState::SHIELD_FADE_OUT);
        ASSERT_NE(fadeOut, nullptr) << c.why;
        // Measured from the first sample and not from zero, so frames before sampling began do not
        // count. At 1/60 s a frame, the 0.1 s between 5.0 and 5.1 leaves room for about six
        // frames.
        const double loadAfter = fadeOut->time - run.samples().front().time;
        EXPECT_GE(loadAfter, c.loadAfterAtLeast) << c.why;
        EXPECT_LE(loadAfter, c.loadAfterAtMost) << c.why;

        const auto shows = run.ads.Shows();
        ASSERT_EQ(shows.size(), c.shown ? 1u : 0u) << c.why;
        if (c.shown) {
            EXPECT_EQ(shows[0].adUnitId, run.ads.InterstitialLoads()[0].adUnitId) << c.why << ": the interstitial it loaded";
            EXPECT_LE(shows[0].frame, fadeOut->frame) << c.why << ": shown, then Load at once";
        }

        // Whatever answers late, nothing ever shows over the showroom because of it.
        run.ads.CompleteAllOpen();
        // Half a second for the late answers to take effect. The number of shows must stay what it
        // was before they came.
        run.t.Frames(30);
        EXPECT_EQ(run.ads.Shows().size(), c.shown ? 1u : 0u) << c.why;
        EXPECT_EQ(PrefsOnDisk(run.t.app())["ints"]["OPEN_COUNT"], 4) << c.why;
        // The row is picked by its text, so rewording it in the table would drop this check
        // without any failure.
        if (std::string(c.why) == "answers after the limit") {
            EXPECT_EQ(run.t.log().CountContaining("answered after the splash stopped waiting"), 1u) << c.why;
        }
    }
}

// The switch comes from the values an earlier run stored on disk, so the test writes that file
// itself before loading the splash. The row with the switch on shows that the zeros in the other
// two come from the switch, and not from a setup that never asks for an ad.
TEST(SplashStart, TheStartupAdObeysTheSwitchTheEarlierRunActivated)
{
    struct Case {
        const char* why;
        Analytics analytics;
        int releaseAfterFrames;   // Held only: frames after "Main" before the check answers
        bool startupAdOn;         // the switch of the start-up placement (4) an earlier run activated
    };
    const Case cases[] = {
        {"off, readiness known before the splash", Analytics::KnownBeforeSplash, 0, false},
        {"off, readiness arriving during the splash", Analytics::Held, 12, false},
        {"on, readiness arriving during the splash", Analytics::Held, 12, true},
    };
    for (const Case& c : cases) {
        SplashRun run({.analytics = c.analytics});
        Quorvane::AdsMediation::RegisterAdsTemplates();   // the game's own, with its remote configuration
        SeedLaterStart(run.t.app(), 1, 0);
        // Has to hold before the file is written: an instance made earlier would have read its
        // values already, and the file below would change nothing.
        ASSERT_EQ(sdk::RemoteConfig::Find(), nullptr) << c.why << ": the activated values are read when it is made";
        // With the switch off this gives {"p":[{"placementID":4,"show":false,"priority":[3]}]}. It
        // is stored as a string inside the outer JSON object, and dump() escapes its quotes.
        const std::string config = std::string(R"({"p":[{"placementID":4,"show":)") + (c.startupAdOn ? "true" : "false") +
                                   R"(,"priority":[3]}]})";
        const nlohmann::json activated = {{"ads_placement_config_2", config}};
        ASSERT_TRUE(engine::WriteFileAtomic(run.t->services().privateFolder() / sdk::RemoteConfig::ACTIVE_FILE_NAME,
                                            activated.dump()));
        run.LoadMain();
        // Twelve frames are 0.2 s, so readiness arrives while the splash is already running and
        // the ad decision still has to follow the stored switch.
        if (c.analytics == Analytics::Held) {
            run.t.Frames(c.releaseAfterFrames);
            run.ReleaseAnalytics();
        }
        ASSERT_TRUE(run.RunToShowroom()) << c.why;
        EXPECT_EQ(run.ads.InterstitialLoads().size(), c.startupAdOn ? 1u : 0u) << c.why;
        EXPECT_EQ(run.ads.Shows().size(), c.startupAdOn ? 1u : 0u) << c.why;
        // The splash may be gone by now, hence the null check. If it is still there, its wait for
        // the ad must not have run into the limit, whether or not an ad was asked for.
        EXPECT_FALSE(run.Splash() && run.Splash()->adWaitExpired()) << c.why;
    }
}

// Each row compares the number of waits with a range. Readiness known beforehand costs none,
// readiness after 12 frames costs at least one but stays under the limit, and no readiness at all
// costs exactly 200, after which the start goes on without analytics.
TEST(SplashAnalytics, WaitsAtMost200StepsForReadiness)
{
    struct Case {
        const char* why;
        Analytics analytics;
        sdk::AnalyticsDependencyStatus outcome;
        int releaseAfterFrames;   // Held only: frames after "Main" before the check answers
        int minWaits;
        int maxWaits;
        bool analyticsSent;
    };
    const Case cases[] = {
        {"ready before the routine: no wait", Analytics::KnownBeforeSplash, sdk::AnalyticsDependencyStatus::Available, 0, 0, 0, true},
        {"ready after a few frames", Analytics::Held, sdk::AnalyticsDependencyStatus::Available, 12, 1, 199, true},
        {"unavailable: the callback comes with false, no wait", Analytics::KnownBeforeSplash,
         sdk::AnalyticsDependencyStatus::UnavailableMissing, 0, 0, 0, false},
        {"never: exactly 200 waits", Analytics::Never, sdk::AnalyticsDependencyStatus::Available, 0, 200, 200, false},
    };
    for (const Case& c : cases) {
        SplashRun run({.analyticsOutcome = c.outcome, .analytics = c.analytics});
        run.LoadMain();
        game::MainController* splash = run.Splash();
        ASSERT_NE(splash, nullptr);
        if (c.analytics == Analytics::Held) {
            run.t.Frames(c.releaseAfterFrames);
            EXPECT_FALSE(splash->firebaseCallbackSuccess) << c.why;
            run.ReleaseAnalytics();
            // One frame for the released answer to reach the splash as a callback.
            run.t.Frame();
            EXPECT_TRUE(splash->firebaseCallbackSuccess) << c.why;
        }
        // The loading bar leaves zero only after the analytics wait, so the count is final here.
        // The 400 frames are well above the 200 waits of the longest row.
        run.RunUntil([&] { return splash->loadingValue > 0.0f; }, 400);
        EXPECT_GE(splash->analyticsWaits(), c.minWaits) << c.why;
        EXPECT_LE(splash->analyticsWaits(), c.maxWaits) << c.why;
        // Despite its name the flag tells that the callback came, not that analytics is usable:
        // the unavailable row expects it true while nothing is sent.
        EXPECT_EQ(splash->firebaseCallbackSuccess, c.analytics != Analytics::Never) << c.why;
        EXPECT_EQ(SplashAnalyticsSent(), c.analyticsSent) << c.why;
        ASSERT_TRUE(run.RunToShowroom()) << c.why;
    }
}

// The check is held back for the whole splash, so the start has to run through its wait limit
// first. The release comes only after the splash is confirmed gone, which proves that the sending
// does not depend on the splash object.
TEST(SplashAnalytics, AReadinessCallbackAfterTheSplashIsGoneStillSendsItsAnalytics)
{
    SplashRun run({.analytics = Analytics::Held});
    run.LoadMain();
    ASSERT_TRUE(run.RunToShowroom());
    run.t.Frames(5);
    ASSERT_EQ(run.Splash(), nullptr);
    EXPECT_FALSE(SplashAnalyticsSent());
    run.ReleaseAnalytics();
    run.t.Frames(2);
    EXPECT_TRUE(SplashAnalyticsSent());
    // The facade's component came with "Main" on its "Services" object, which outlives the splash.
    ASSERT_NE(game::FirebaseManager::instance(), nullptr);
    EXPECT_EQ(game::FirebaseManager::instance()->gameObject()->name(), "Services");
}

TEST(SplashStart, TheFinalLoadWaitsOutTheFadeInOfAManagedSplash)
{
    // "Main" loaded through the screen manager: it becomes the managed main screen and fades in. A quick
    // start reaches its Load inside that fade, which the manager would drop.
    SplashRun run;
    // Half a second is 30 frames, long enough for a quick start to finish its loading inside the
    // fade-in. It is set before the Load so that this fade already uses it.
    Manager::SetSceneFadeDuration(0.5f);
    Manager::Load(MainController::MAIN_SCENE_NAME);
    ASSERT_TRUE(run.RunUntil([&] { return run.Splash() != nullptr; }, 120));
    ASSERT_TRUE(run.RunToShowroom());

    // Without this the log check below could pass simply because the splash finished after the
    // fade. A full bar during the fade-in shows that the two did overlap.
    bool finishedWhileFadingIn = false;
    for (const Sample& s : run.samples())
        if (s.host == HostState::SHIELD_FADE_IN && s.bar == 1.0f) finishedWhileFadingIn = true;
    EXPECT_TRUE(finishedWhileFadingIn) << "the race this guards against did happen";
    EXPECT_EQ(run.t.log().CountContaining("this load will be ignored"), 0u);
    EXPECT_EQ(Manager::MainController(), run.Showroom());
}

TEST(SplashStart, TheBackKeyDoesNothingOnTheSplash)
{
    SplashRun run({.analytics = Analytics::Never});   // the splash stays up for 200 frames
    Manager::Load(MainController::MAIN_SCENE_NAME);   // managed, so that it is the top screen
    // Waits for the fade to end as well, so that the key meets a settled top screen and a
    // transition cannot be the reason it has no effect.
    ASSERT_TRUE(run.RunUntil([&] { return run.Splash() && Manager::Object()->GetState() == HostState::SHIELD_OFF; }, 120));
    ASSERT_EQ(Manager::TopController(), run.Splash());
    engine::Input::Get().InjectKey(engine::Key::Escape, true);
    // The press and the release need a frame between them, so that the key is seen as down.
    run.t.Frame();
    engine::Input::Get().InjectKey(engine::Key::Escape, false);
    run.t.Frames(3);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController(), run.Splash()) << "not closed";
    EXPECT_EQ(Manager::Object()->GetState(), HostState::SHIELD_OFF);
    // The ignored key must not have stopped the start routine either: it still runs out its wait
    // and opens the showroom.
    EXPECT_TRUE(run.RunToShowroom());
}

TEST(SplashWarmup, LeavesTheShowroomsFirstBuildNothingToLoad)
{
    SplashRun run;
    SeedLaterStart(run.t.app(), 20, 6);
    const std::string stored = run.t->prefs().GetString(game::User::PREF_USER_DATA);
    // The ad fails at once, so the warm-up has to complete without a long ad wait to hide in.
    run.ads.splash = {AdsScript::Answer::After, false, 0.0};
    run.LoadMain();
    ASSERT_TRUE(run.RunToShowroom());
    EXPECT_EQ(run.Showroom()->atlasesLoadedByBuild, 0);
    EXPECT_EQ(run.Showroom()->resourcesLoadedByBuild, 0);

    // One atlas a frame at most, and all of them before the Load.
    const Sample* fadeOut = run.FirstWith(HostState::SHIELD_FADE_OUT);
    ASSERT_NE(fadeOut, nullptr);
    // The count starts from 0, so even the first sample may show one atlas at most. Going from 3
    // to 4 passes, from 3 to 5 fails.
    int previous = 0, loaded = 0;
    for (const Sample& s : run.samples()) {
        // A negative count is no measurement. Letting it into previous would make the next real
        // count look like a jump.
        if (s.atlases < 0) continue;
        EXPECT_LE(s.atlases - previous, 1) << "frame " << s.frame;
        // Keeps the last count up to and including the frame of the Load, so atlases loaded later
        // do not help to reach the 8 below.
        if (s.frame <= fadeOut->frame) loaded = s.atlases;
        previous = s.atlases;
    }
    EXPECT_GE(loaded, 8) << "the dolls' items come from several atlases";
    EXPECT_EQ(run.t->prefs().GetString(game::User::PREF_USER_DATA), stored) << "the warm-up writes nothing";
}

TEST(SplashStart, TheHostsBackgroundCameraIsOffWhileTheSplashCameraDraws)
{
    // Both clear the view and both see every layer: on, it would draw the splash's world a second time.
    SplashRun run({.analytics = Analytics::Never});
    // With analytics never answering, the splash stays up through its 200 waits, which leaves
    // plenty of frames to look at the camera while the splash still draws.
    run.LoadMain();
    ASSERT_TRUE(run.RunUntil([] { return Manager::Object() != nullptr; }, 10));
    run.t.Frames(2);
    engine::Camera* background = Manager::Object()->m_BgCamera.Get();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->gameObject()->activeSelf());
    ASSERT_TRUE(run.RunToShowroom());
    run.t.Frames(2);
    EXPECT_TRUE(background->gameObject()->activeSelf()) << "back once the splash's camera is gone";
}

// The house ads on a manual clock: when loads end and how, what goes offline, the full-screen ads'
// controls and countdown, and that every event comes from the house ads' thread, in order.
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/HouseBannerView.h"

#include "engine/audio/AudioManager.h"
#include "engine/platform/AppServices.h"
#include "engine/render/GameView.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace sdk::ads {
namespace {

/// Events as they arrive: name and whether they came from the house ads' thread.
struct EventLog {
    std::mutex mutex;
    std::vector<std::string> names;
    // Starts true and is only ever cleared, so a single event from the wrong thread marks the
    // whole run.
    bool allOnHouseThread = true;
    // Taken when the log is constructed, so the log must be built on the main thread.
    std::thread::id mainThread = std::this_thread::get_id();
    engine::WorkerThread* thread = nullptr;

    // Makes a handler that adds a fixed name. It captures this log by pointer, so the log must
    // still exist whenever the handler runs.
    std::function<void()> Note(std::string name)
    {
        return [this, name] { Add(name); };
    }
    // Runs on whichever thread raises the event, which is what it checks; the mutex covers both
    // the list and the flag.
    void Add(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        names.push_back(name);
        // With thread still null only the main thread is ruled out; once it is set, the event must
        // come from exactly that worker.
        if (std::this_thread::get_id() == mainThread || (thread && !thread->IsCurrent())) allOnHouseThread = false;
    }
    // Returns a copy made under the lock, so a test can look through it while more events arrive.
    std::vector<std::string> Names()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return names;
    }
};

// The timings below are those of a network that takes 0.8 s a load, as a phone's would.
HouseAdsConfig SlowNetwork()
{
    HouseAdsConfig config;
    // The loop goes over pointers so that it changes the config itself; over plain values it would
    // change copies.
    for (auto* format : {&config.banner, &config.interstitial, &config.rewarded, &config.rewardedInterstitial})
        format->latency = 0.8;
    return config;
}

// An app with the house ads installed and a log tied to their worker thread. Construction does not
// initialise the ads: a test calls StartUp itself, which lets it also make requests before that.
struct HouseWorld {
    explicit HouseWorld(HouseAdsConfig config = SlowNetwork(), bool reachable = true) : t(Options(reachable))
    {
        house = HouseAds::Make(t.app(), config);
        MobileAds::Install(t.app(), house);
        events.thread = &house->thread();
    }
    // Static because it runs in the initialiser list to build t, before the other members exist.
    static engine::test::TestAppOptions Options(bool reachable)
    {
        engine::test::TestAppOptions o;
        o.networkReachable = reachable;
        return o;
    }
    // Puts "initialized" in the log, so the names and counts that tests expect afterwards include
    // it: one finished load makes two entries.
    void StartUp()
    {
        house->Initialize([this](const InitializationStatus&) { events.Add("initialized"); });
        t.Frame();
    }
    std::shared_ptr<InterstitialAd> Interstitial()
    {
        auto ad = house->CreateInterstitialAd("unit");
        // The Connection is let go with Release, and the handlers go on logging after this helper
        // has returned.
        ad->OnAdLoaded.Subscribe(events.Note("loaded")).Release();
        ad->OnAdFailedToLoad.Subscribe([this](const std::string& e) { events.Add("failed: " + e); }).Release();
        ad->OnAdClosed.Subscribe(events.Note("closed")).Release();
        return ad;
    }
    RewardBasedVideoAd& Video()
    {
        RewardBasedVideoAd& video = house->RewardBasedVideo();
        // Each call to Video reaches the same ad object, and tests call it several times. Without
        // the flag every call would add another set of handlers and each event would be logged
        // more than once.
        if (!videoSubscribed) {
            videoSubscribed = true;
            video.OnAdLoaded.Subscribe(events.Note("loaded")).Release();
            video.OnAdFailedToLoad.Subscribe([this](const std::string& e) { events.Add("failed: " + e); }).Release();
            video.OnAdCompleted.Subscribe(events.Note("completed")).Release();
            video.OnAdRewarded.Subscribe([this](const AdReward& r) { events.Add("rewarded " + r.type); }).Release();
            video.OnAdClosed.Subscribe(events.Note("closed")).Release();
        }
        return video;
    }
    engine::test::TestApp t;
    std::shared_ptr<HouseAds> house;
    EventLog events;
    bool videoSubscribed = false;
};

TEST(HouseAdsDispatch, ALoadEndsAfterItsLatencyWithItsEventOnTheHouseThread)
{
    HouseWorld w;
    w.StartUp();
    auto ad = w.Interstitial();
    ad->LoadAd(AdRequest::Empty());
    // The two steps stand on either side of the 0.8 s latency: 0.78 s is just short of it, and
    // 0.78 + 0.05 = 0.83 s is just past it.
    w.t.AdvanceSeconds(0.78);
    EXPECT_EQ(w.events.Names(), std::vector<std::string>{"initialized"});
    EXPECT_FALSE(ad->IsLoaded());
    w.t.AdvanceSeconds(0.05);
    EXPECT_EQ(w.events.Names(), (std::vector<std::string>{"initialized", "loaded"})) << "after its 0.8 s";
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(w.events.allOnHouseThread);
}

TEST(HouseAdsDispatch, RequestsBeforeStartUpAreServedAfterIt)
{
    HouseWorld w;
    auto ad = w.Interstitial();
    ad->LoadAd(AdRequest::Empty());   // the first request comes before the helper's first frame
    // Far longer than the 0.8 s latency, so the empty log shows that the request is waiting for
    // start-up and not for its time.
    w.t.AdvanceSeconds(3.0);
    EXPECT_TRUE(w.events.Names().empty()) << "nothing is served before start-up";
    w.StartUp();
    // Leaves room for a full 0.8 s latency counted from start-up.
    w.t.AdvanceSeconds(0.85);
    EXPECT_EQ(w.events.Names(), (std::vector<std::string>{"initialized", "loaded"}));
}

TEST(HouseAdsDispatch, EachOutcomeAnswersAsConfigured)
{
    struct Case {
        const char* why;
        HouseAdsConfig::Outcome outcome;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"fill", HouseAdsConfig::Outcome::Fill, {"loaded"}},
        {"no fill", HouseAdsConfig::Outcome::NoFill, {"failed: No video is available right now"}},
        {"an error without a text of its own", HouseAdsConfig::Outcome::Error, {"failed: Something went wrong with the video"}},
        {"never: held for ever", HouseAdsConfig::Outcome::Never, {}},
    };
    for (const Case& c : cases) {
        HouseAdsConfig config = SlowNetwork();
        config.interstitial.outcome = c.outcome;
        // A new world for each case, so no event or pending load carries over.
        HouseWorld w(config);
        w.StartUp();
        auto ad = w.Interstitial();
        ad->LoadAd(AdRequest::Empty());
        // 75 times the latency, so an empty list in the last case means the load is held and not
        // merely late.
        w.t.AdvanceSeconds(60.0);
        std::vector<std::string> got = w.events.Names();
        got.erase(got.begin());   // "initialized"
        EXPECT_EQ(got, c.events) << c.why;
    }
}

TEST(HouseAdsDispatch, ASeededFailureRateGivesTheSameSequenceEveryRun)
{
    // Builds a whole world from the same seed and returns its 24 loads as a string of L for loaded
    // and F for failed, so two runs can be compared in one step.
    auto run = [] {
        HouseAdsConfig config = SlowNetwork();
        config.rewarded.outcome = HouseAdsConfig::Outcome::Random;
        config.rewarded.failureRate = 0.5;
        config.rewarded.seed = 1234;
        config.rewarded.latency = 0.1;
        HouseWorld w(config);
        w.StartUp();
        std::string outcomes;
        for (int i = 0; i < 24; ++i) {
            // Counted anew each round, because a video that was shown and closed has added
            // "closed" since the last load.
            const size_t before = w.events.Names().size();
            w.Video().LoadAd(AdRequest::Empty(), "unit");
            // Twice the 0.1 s latency, so the load has ended and must have logged exactly one
            // event.
            w.t.AdvanceSeconds(0.2);
            const auto names = w.events.Names();
            EXPECT_EQ(names.size(), before + 1);
            outcomes += names.back() == "loaded" ? 'L' : 'F';
            if (names.back() == "loaded") {
                w.Video().Show();   // uses the loaded video up, so the next load runs
                w.house->screen()->PressClose();
                w.t.AdvanceSeconds(1.1);
                w.house->screen()->PressClose();
                // The 10 s video has run for little more than a second, so closing asks first. The
                // frame that follows lets the close finish before the next load.
                w.house->screen()->ConfirmClose();
                w.t.Frame();
            }
        }
        return outcomes;
    };
    const std::string first = run();
    EXPECT_EQ(first, run());
    // Both letters must occur, since a network that filled every request would also repeat itself
    // and prove nothing about the seed.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

TEST(HouseAdsDispatch, OfflineLoadsFailAfterTheirLatencyAndPendingOnesFailWhenTheNetworkGoes)
{
    {
        HouseWorld w(SlowNetwork(), /*reachable=*/false);
        w.StartUp();
        auto ad = w.Interstitial();
        ad->LoadAd(AdRequest::Empty());
        w.t.AdvanceSeconds(0.5);
        EXPECT_EQ(w.events.Names().size(), 1u) << "still waiting out its latency";
        // 0.5 + 0.4 = 0.9 s, past the 0.8 s latency: being offline does not make the failure come
        // sooner.
        w.t.AdvanceSeconds(0.4);
        EXPECT_EQ(w.events.Names().back(), "failed: The connection was lost");
    }
    {
        HouseAdsConfig config = SlowNetwork();
        config.interstitial.latency = 5.0;
        config.rewarded.outcome = HouseAdsConfig::Outcome::Never;
        HouseWorld w(config);
        w.StartUp();
        auto ad = w.Interstitial();
        ad->LoadAd(AdRequest::Empty());
        w.Video().LoadAd(AdRequest::Empty(), "unit");
        // After 1 s neither load can have ended by itself: one has a latency of 5 s and the other
        // is never answered.
        w.t.AdvanceSeconds(1.0);
        // The log is read with no frame in between, so both failures must be in it by the time
        // this call returns.
        w.t->services().SetNetworkReachable(false);
        EXPECT_EQ(w.events.Names(),
                  (std::vector<std::string>{"initialized", "failed: The connection was lost", "failed: The connection was lost"}))
            << "at that moment, in request order, a never-answered load included";
        EXPECT_EQ(w.house->pendingLoadCount(), 0u);
    }
}

TEST(HouseAdsDispatch, NoEventOfAnObjectComesAfterItsDestroy)
{
    HouseWorld w;
    w.StartUp();
    auto ad = w.Interstitial();
    ad->LoadAd(AdRequest::Empty());
    w.t.AdvanceSeconds(0.5);
    // 0.3 s before the load would have ended; the next 2 s carry the clock well past that moment.
    ad->Destroy();
    w.t.AdvanceSeconds(2.0);
    EXPECT_EQ(w.events.Names(), std::vector<std::string>{"initialized"});
    EXPECT_EQ(w.house->pendingLoadCount(), 0u);
}

TEST(HouseAdsDispatch, AnInterstitialClosesByItsButtonOrTheBackKeyOnceTheButtonShows)
{
    HouseWorld w;
    engine::AudioManager& audio = engine::AudioManager::Get();
    w.StartUp();
    auto ad = w.Interstitial();
    ad->LoadAd(AdRequest::Empty());
    w.t.AdvanceSeconds(1.0);
    ad->Show();
    HouseAdScreen* screen = w.house->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(audio.paused()) << "the game's sound pauses";
    EXPECT_FALSE(ad->IsLoaded()) << "shown once";
    EXPECT_FALSE(screen->closeButtonShown());
    // No time has passed since Show, so the close button is still hidden and the key must do
    // nothing.
    screen->OnBackKey();
    EXPECT_FALSE(screen->closed()) << "the back key waits for the close button too";
    // SlowNetwork changes only the latencies, so the default close delay of 1 s applies.
    w.t.AdvanceSeconds(1.0);
    EXPECT_TRUE(screen->closeButtonShown()) << "after the close delay";
    const engine::Rect close = screen->CloseButtonRect(w.t->Slot<engine::GameView>());
    EXPECT_GE(close.width, 48.0f) << "at least 48 dp";
    screen->OnBackKey();
    EXPECT_TRUE(screen->closed());
    // closed() is already true, but the event, the sound and the null screen are checked only
    // after a frame. The screen pointer taken earlier is not used beyond this point.
    w.t.Frame();
    EXPECT_EQ(w.events.Names().back(), "closed");
    EXPECT_FALSE(audio.paused()) << "and comes back";
    EXPECT_EQ(w.house->screen(), nullptr);
}

TEST(HouseAdsDispatch, ARewardedVideoCountsDownWithFocusAndPaysAtZero)
{
    HouseWorld w;
    w.StartUp();
    w.Video().LoadAd(AdRequest::Empty(), "unit");
    w.t.AdvanceSeconds(1.0);
    w.Video().Show();
    HouseAdScreen* screen = w.house->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->StatusText(), "Reward in 10 s");
    // 10 - 3.5 = 6.5 s are left and the text says 7, so the countdown rounds up.
    w.t.AdvanceSeconds(3.5);
    EXPECT_EQ(screen->StatusText(), "Reward in 7 s");

    w.t->SetFocus(false);
    // Had the countdown run on, 1.5 s would be left and the text would say 2 s.
    w.t.AdvanceSeconds(5.0);
    EXPECT_EQ(screen->StatusText(), "Reward in 7 s") << "the countdown pauses without focus";
    w.t->SetFocus(true);

    screen->PressClose();   // closing early asks first
    EXPECT_EQ(screen->state(), HouseAdScreen::State::Asking);
    // Running on here would leave 4.5 s, shown as 5 s.
    w.t.AdvanceSeconds(2.0);
    EXPECT_EQ(screen->StatusText(), "Reward in 7 s") << "and while the question is open";
    screen->OnBackKey();   // the back key answers Resume
    EXPECT_EQ(screen->state(), HouseAdScreen::State::Playing);

    // 6.5 s were left, so 6.6 s takes the countdown just past zero.
    w.t.AdvanceSeconds(6.6);
    EXPECT_EQ(screen->StatusText(), HouseAdScreen::REWARD_EARNED_TEXT);
    const auto names = w.events.Names();
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"completed", "rewarded Reward"}))
        << "completed, then rewarded";
    // Once the reward is earned, closing needs no confirmation, unlike the early close above.
    screen->PressClose();
    w.t.Frame();
    EXPECT_EQ(w.events.Names().back(), "closed");
    EXPECT_TRUE(w.events.allOnHouseThread);
}

TEST(HouseAdsDispatch, ClosingAVideoEarlyPaysNothing)
{
    HouseWorld w;
    w.StartUp();
    w.Video().LoadAd(AdRequest::Empty(), "unit");
    w.t.AdvanceSeconds(1.0);
    w.Video().Show();
    HouseAdScreen* screen = w.house->screen();
    w.t.AdvanceSeconds(2.0);
    screen->PressClose();
    // 8 of the 10 s are still to run, so the close has to be confirmed. The expected log then has
    // "closed" with neither "completed" nor "rewarded" before it.
    screen->ConfirmClose();
    w.t.Frame();
    EXPECT_EQ(w.events.Names(), (std::vector<std::string>{"initialized", "loaded", "closed"}));
}

TEST(HouseAdsDispatch, ARewardedInterstitialLoadsShowsPaysAndIsShownOnce)
{
    HouseWorld w;
    w.StartUp();
    std::shared_ptr<RewardedInterstitialAd> loaded;
    // Starts with a text that success does not give, so the empty string found later shows that
    // the callback wrote it.
    std::string error = "unset";
    // For this format the caller has no ad object until the load ends: the callback hands it over,
    // and the test keeps it in order to subscribe and show it.
    w.house->LoadRewardedInterstitialAd("unit", AdRequest::Empty(), [&](std::shared_ptr<RewardedInterstitialAd> ad, const std::string& e) {
        loaded = ad;
        error = e;
        w.events.Add("load done");
    });
    w.t.AdvanceSeconds(1.0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(error, "");
    loaded->OnPaidEvent.Subscribe([&](const AdValue&) { w.events.Add("paid"); }).Release();
    loaded->OnAdDidDismissFullScreenContent.Subscribe(w.events.Note("dismissed")).Release();
    loaded->OnAdFailedToPresentFullScreenContent.Subscribe([&](const std::string& e) { w.events.Add("failed to present: " + e); }).Release();
    loaded->Show([&](AdReward) { w.events.Add("earned"); });
    // Just past the 10 s video, so the reward is earned before the close.
    w.t.AdvanceSeconds(10.1);
    w.house->screen()->PressClose();
    w.t.Frame();
    // A second Show on the same ad must end in the failure event, and its reward handler must not
    // run.
    loaded->Show([&](AdReward) { w.events.Add("earned again"); });
    EXPECT_EQ(w.events.Names(), (std::vector<std::string>{"initialized", "load done", "paid", "earned", "dismissed",
                                                          "failed to present: The ad has already been shown."}));
    EXPECT_TRUE(w.events.allOnHouseThread);
}

TEST(HouseAdsDispatch, BannersShowOnceLoadedUnlessHiddenAndRefreshWhenAsked)
{
    HouseAdsConfig config = SlowNetwork();
    config.bannerRefresh = 5.0;
    HouseWorld w(config);
    w.StartUp();
    auto banner = w.house->CreateBannerView("unit", AdSize::Banner(), AdPosition::Top);
    banner->OnAdLoaded.Subscribe(w.events.Note("loaded")).Release();
    // The cast relies on the view having been made by HouseAds; visible() is then read from the
    // concrete type.
    auto* house = static_cast<HouseBannerView*>(banner.get());
    banner->LoadAd(AdRequest::Empty());
    EXPECT_FALSE(house->visible()) << "nothing shows before an ad has loaded";
    w.t.AdvanceSeconds(0.9);
    EXPECT_TRUE(house->visible());
    banner->Hide();
    EXPECT_FALSE(house->visible());
    w.t.AdvanceSeconds(6.0);   // 5 s refresh + 0.8 s latency
    // The clock stands at 6.9 s. The first load ended at about 0.8 s and the refresh, 5 s and a
    // latency later, at about 6.6 s; a third could not come before 10.8 s.
    EXPECT_EQ(w.events.Names(), (std::vector<std::string>{"initialized", "loaded", "loaded"}));
    EXPECT_FALSE(house->visible()) << "a refresh does not undo Hide";
    banner->Show();
    EXPECT_TRUE(house->visible());
    banner->Destroy();
    EXPECT_FALSE(house->visible());
    EXPECT_TRUE(w.house->banners().empty());
}

TEST(HouseAdsDispatch, BannerStripsStandAtTheirPosition)
{
    engine::test::TestApp t;
    auto house = HouseAds::Make(t.app());
    const engine::GameView& view = t->Slot<engine::GameView>();   // 540 x 960 at 160 dpi
    struct Case {
        AdPosition position;
        engine::Rect rect;
    };
    // Rectangles are x, y, width, height with y counted upwards, so Bottom is at 0 and Top at 960
    // - 50 = 910. Across, the centre is (540 - 320) / 2 = 110 and the right edge 540 - 320 = 220;
    // Center has y = (960 - 50) / 2 = 455.
    const Case cases[] = {
        {AdPosition::Top, {110, 910, 320, 50}},      {AdPosition::Bottom, {110, 0, 320, 50}},
        {AdPosition::TopLeft, {0, 910, 320, 50}},    {AdPosition::TopRight, {220, 910, 320, 50}},
        {AdPosition::BottomLeft, {0, 0, 320, 50}},   {AdPosition::BottomRight, {220, 0, 320, 50}},
        {AdPosition::Center, {110, 455, 320, 50}},
    };
    for (const Case& c : cases) {
        auto banner = house->CreateBannerView("unit", AdSize::Banner(), c.position);
        EXPECT_EQ(static_cast<HouseBannerView*>(banner.get())->ScreenRect(view), c.rect) << ToString(c.position);
    }
}

TEST(HouseAdsDispatch, TeardownStopsTheThreadAndDropsEventsStillToCome)
{
    // Declared outside the inner scope so that it outlives the app and can be read after the
    // teardown.
    EventLog events;
    {
        engine::test::TestApp t;
        auto house = HouseAds::Make(t.app(), SlowNetwork());
        MobileAds::Install(t.app(), house);
        // No callback is given, so start-up adds nothing and the log can be expected to be
        // entirely empty.
        house->Initialize({});
        t.Frame();
        auto ad = house->CreateInterstitialAd("unit");
        ad->OnAdLoaded.Subscribe(events.Note("loaded")).Release();
        ad->LoadAd(AdRequest::Empty());
        t.AdvanceSeconds(0.5);   // the app goes while the load still waits out its latency
    }
    EXPECT_TRUE(events.Names().empty());
}

} // namespace
} // namespace sdk::ads

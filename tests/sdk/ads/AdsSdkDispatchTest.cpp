// The SDK's events across threads: subscribing while raising, Destroy against an event in flight, and the
// test double's deliberate misbehaviour.
#include "sdk/ads/AdEvent.h"
#include "sdk/testing/ScriptedMobileAds.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace sdk::ads {
namespace {

// Runs an AdEvent, whose raises pass through a shared EventGate, against a second thread, then
// checks what the test double records about calls made to it. The looping tests share one pattern:
// a raiser thread raises until stop is set, the main thread subscribes, disconnects or closes the
// gate meanwhile, and the raiser is joined before the locals it captures go out of scope. The
// sleeps only give the raiser time to run, so no assertion depends on how many raises took place.
// The closing tests install ScriptedMobileAds in a TestApp and read back its misuse reports and
// recorded loads.
TEST(AdsSdkDispatch, SubscribingAndUnsubscribingWhileAnotherThreadRaisesIsSafe)
{
    auto gate = std::make_shared<EventGate>();
    AdEvent<int> event(gate);
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop) event.Raise(1);
    });
    for (int i = 0; i < 2000; ++i) {
        engine::Connection c = event.Subscribe([&](int v) { calls += v; });
        c.Disconnect();
    }
    stop = true;
    raiser.join();
    // The sum in calls depends on scheduling and is not checked; a count of zero shows that none
    // of the 2000 subscriptions was left behind.
    EXPECT_EQ(event.Count(), 0u);
}

TEST(AdsSdkDispatch, AHandlerIsNeverCalledAfterItsConnectionEnds)
{
    auto gate = std::make_shared<EventGate>();
    AdEvent<> event(gate);
    // Set only after Disconnect has returned, so a handler that reads it as true was running past
    // the end of its connection.
    std::atomic<bool> gone{false};
    std::atomic<bool> calledAfter{false};
    std::atomic<bool> stop{false};
    engine::Connection c = event.Subscribe([&] {
        if (gone) calledAfter = true;
        // Keeps each call in flight a little longer, so Disconnect is more likely to arrive in the
        // middle of one.
        std::this_thread::yield();
    });
    std::thread raiser([&] {
        while (!stop) event.Raise();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    c.Disconnect();
    gone = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    raiser.join();
    EXPECT_FALSE(calledAfter);
}

TEST(AdsSdkDispatch, NoEventStartsAfterDestroyReturns)
{
    auto gate = std::make_shared<EventGate>();
    AdEvent<> event(gate);
    std::atomic<bool> closed{false};
    std::atomic<int> lateCalls{0};
    engine::Connection c = event.Subscribe([&] {
        if (closed) ++lateCalls;
    });
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop) event.Raise();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    gate->Close();   // what Destroy does: waits for an event in flight
    closed = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    raiser.join();
    EXPECT_EQ(lateCalls.load(), 0);
    // Raise reports false once the gate is closed, while RaiseEvenIfDestroyed still reports true.
    EXPECT_FALSE(event.Raise());
    EXPECT_TRUE(event.RaiseEvenIfDestroyed()) << "the test double may still raise, to show it is ignored";
}

TEST(AdsSdkDispatch, AHandlerMayEndItsSubscriptionAndDestroyItsObjectFromInsideAnEvent)
{
    auto gate = std::make_shared<EventGate>();
    AdEvent<> event(gate);
    int calls = 0;
    // Declared before the subscription so that the handler can capture it by reference and end its
    // own connection.
    engine::Connection c;
    c = event.Subscribe([&] {
        ++calls;
        // Both calls are made inside the handler, on the raising thread. If either waited for the
        // event in flight, it would be waiting for itself.
        c.Disconnect();
        gate->Close();
    });
    ScriptedMobileAds::OnOtherThread([&] { event.Raise(); });
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(AdsSdkDispatch, AConnectionThatOutlivesItsObjectEndsNothing)
{
    engine::Connection c;
    {
        // The gate is made in place, so no local of the test keeps it alive once the event has
        // gone.
        AdEvent<> event(std::make_shared<EventGate>());
        c = event.Subscribe([] {});
        EXPECT_EQ(event.Count(), 1u);
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();   // the ad object and its events have gone with their lock
}

TEST(AdsSdkDispatch, TheDoubleReportsCallsOffTheMainThread)
{
    engine::test::TestApp t;
    auto ads = ScriptedMobileAds::Install(t.app());
    std::vector<std::string> reported;
    // The misuse callback is set off by a call from another thread, so the list it fills is
    // guarded.
    std::mutex mutex;
    ads->onMisuse = [&](const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        reported.push_back(text);
    };
    auto banner = ads->CreateBannerView("unit", AdSize::Banner(), AdPosition::Top);
    ScriptedMobileAds::OnOtherThread([&] { banner->LoadAd(AdRequest::Empty()); });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "ScriptedMobileAds: Banner.Load called off the main thread");
    EXPECT_EQ(ads->misuses(), reported);
    const auto loads = ads->CallsOf(ScriptedMobileAds::Format::Banner, "Load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NE(loads[0].thread, std::this_thread::get_id()) << "the calling thread is recorded";
}

TEST(AdsSdkDispatch, TheDoubleRecordsEveryRequestWithItsFormatUnitAndTime)
{
    engine::test::TestApp t;
    auto ads = ScriptedMobileAds::Install(t.app());
    t.AdvanceSeconds(1.0);
    auto interstitial = ads->CreateInterstitialAd("inter-unit");
    interstitial->LoadAd(AdRequest::Empty());
    ads->RewardBasedVideo().LoadAd(AdRequest::Empty(), "video-unit");
    const auto loads = ads->Loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].format, ScriptedMobileAds::Format::Interstitial);
    EXPECT_EQ(loads[0].adUnitId, "inter-unit");
    EXPECT_EQ(loads[1].format, ScriptedMobileAds::Format::RewardedVideo);
    EXPECT_EQ(loads[1].adUnitId, "video-unit");
    // The slack is one frame at 60 frames a second.
    EXPECT_NEAR(loads[0].realTime, 1.0, 1.0 / 60.0);
    EXPECT_EQ(loads[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(loads[0].answered);
    // loads is a copy taken before the answer, so the answered flag has to be read from a fresh
    // call to Loads.
    ads->Complete(loads[0].id);
    EXPECT_TRUE(ads->Loads()[0].answered);
    EXPECT_TRUE(interstitial->IsLoaded());
}

} // namespace
} // namespace sdk::ads

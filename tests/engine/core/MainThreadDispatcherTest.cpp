#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Counts how an action ended: called, or destroyed without a call. Every copy shares one record.
struct Tally {
    std::atomic<int> called{0};
    std::atomic<int> destroyedUncalled{0};
};

// One action instance; a moved-from shell reports nothing, so each action is counted once.
class Tracked {
public:
    explicit Tracked(std::shared_ptr<Tally> tally) : m_tally(std::move(tally)) {}
    Tracked(Tracked&& o) noexcept : m_tally(o.m_tally), m_live(o.m_live), m_called(o.m_called) { o.m_live = false; }
    Tracked(const Tracked& o) = default;   // required by std::function; the dispatcher never copies
    ~Tracked()
    {
        if (m_live && !m_called) ++m_tally->destroyedUncalled;
    }
    void operator()() const
    {
        m_called = true;
        ++m_tally->called;
    }

private:
    std::shared_ptr<Tally> m_tally;
    bool m_live = true;
    mutable bool m_called = false;
};

class QuietLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetStderrEnabled(false);
        Log::AddSink(capture);
    }
    void TearDown() override
    {
        Log::RemoveSink(capture);
        Log::SetStderrEnabled(true);
    }
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
};

} // namespace

using MainThreadDispatcherTest = QuietLog;

TEST_F(MainThreadDispatcherTest, RunsActionsInPostOrderOnTheNextPass)
{
    MainThreadDispatcher d;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(d.Post([&order, i] { order.push_back(i); }));
    EXPECT_TRUE(order.empty()) << "nothing runs at Post time";
    EXPECT_EQ(d.PendingCount(), 5u);
    EXPECT_EQ(d.RunPending(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(d.RunPending(), 0u);
    EXPECT_FALSE(d.Post(nullptr)) << "an empty action is refused";
}

TEST_F(MainThreadDispatcherTest, ActionPostedByAnActionRunsOnTheNextPass)
{
    MainThreadDispatcher d;
    std::vector<std::string> log;
    d.Post([&] {
        log.push_back("first");
        d.Post([&] { log.push_back("posted from first"); });
    });
    d.Post([&] { log.push_back("second"); });
    EXPECT_EQ(d.RunPending(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(d.RunPending(), 1u);
    EXPECT_EQ(log.back(), "posted from first");
}

TEST_F(MainThreadDispatcherTest, ShutdownDropsQueuedActionsWithoutCallingThem)
{
    auto tally = std::make_shared<Tally>();
    MainThreadDispatcher d;
    for (int i = 0; i < 3; ++i) d.Post(Tracked(tally));
    d.Shutdown();
    EXPECT_TRUE(d.IsShutDown());
    EXPECT_EQ(tally->called.load(), 0);
    EXPECT_EQ(tally->destroyedUncalled.load(), 3) << "queued actions are destroyed at shutdown";
    EXPECT_FALSE(d.Post(Tracked(tally))) << "posts after shutdown are refused";
    EXPECT_EQ(tally->destroyedUncalled.load(), 4);
    EXPECT_EQ(d.RunPending(), 0u);
    d.Shutdown();   // idempotent
    EXPECT_EQ(tally->called.load(), 0);
}

TEST_F(MainThreadDispatcherTest, ShutdownFromAnActionDropsTheRestOfTheBatch)
{
    auto tally = std::make_shared<Tally>();
    MainThreadDispatcher d;
    d.Post([&] { d.Shutdown(); });
    d.Post(Tracked(tally));
    EXPECT_EQ(d.RunPending(), 1u);
    EXPECT_EQ(tally->called.load(), 0);
    EXPECT_EQ(tally->destroyedUncalled.load(), 1);
}

TEST_F(MainThreadDispatcherTest, ThrowingActionIsLoggedAndTheOthersStillRun)
{
    MainThreadDispatcher d;
    int ran = 0;
    d.Post([] { throw std::runtime_error("boom"); });
    d.Post([&] { ++ran; });
    EXPECT_EQ(d.RunPending(), 2u);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(capture->Has(LogLevel::Error, "A main-thread action failed: boom"));
}

// A dropped action that owns something whose destructor posts again must not deadlock.
TEST_F(MainThreadDispatcherTest, DestructorOfADroppedActionMayPost)
{
    struct PostsOnDestroy {
        MainThreadDispatcher* d;
        ~PostsOnDestroy() { d->Post([] {}); }
    };
    MainThreadDispatcher d;
    auto owner = std::make_shared<PostsOnDestroy>(PostsOnDestroy{&d});
    d.Post([owner] {});
    owner.reset();
    d.Shutdown();   // destroying the queued action posts (refused) without taking the lock twice
    EXPECT_EQ(d.PendingCount(), 0u);
}

TEST_F(MainThreadDispatcherTest, HandleOutlivesTheDispatcher)
{
    auto tally = std::make_shared<Tally>();
    auto d = std::make_shared<MainThreadDispatcher>();
    DispatcherHandle handle(d);
    EXPECT_TRUE(handle.Post(Tracked(tally)));
    d.reset();   // the App is gone
    EXPECT_EQ(tally->destroyedUncalled.load(), 1) << "queued actions die with the dispatcher, uncalled";
    EXPECT_FALSE(handle.Post(Tracked(tally)));
    EXPECT_FALSE(DispatcherHandle().Post([] {})) << "an empty handle posts nowhere";
    EXPECT_EQ(tally->called.load(), 0);
}

// Several threads post while the main thread runs passes: every action runs exactly once, and the
// actions of one thread run in the order that thread posted them.
TEST_F(MainThreadDispatcherTest, ManyThreadsKeepTheirOwnOrder)
{
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 2000;
    MainThreadDispatcher d;
    std::vector<int> next(THREADS, 0);   // touched by the main thread only (inside actions)
    int outOfOrder = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < THREADS; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i)
                d.Post([&, t, i] {
                    if (next[t] != i) ++outOfOrder;
                    next[t] = i + 1;
                });
            ++finished;
        });
    size_t ran = 0;
    while (finished.load() < THREADS || d.PendingCount() > 0) ran += d.RunPending();
    for (auto& p : posters) p.join();
    ran += d.RunPending();
    EXPECT_EQ(ran, static_cast<size_t>(THREADS * PER_THREAD));
    EXPECT_EQ(outOfOrder, 0);
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(next[t], PER_THREAD);
}

// Shutdown while other threads are still posting: every accepted action is either run (before the
// shutdown) or destroyed uncalled, none both and none lost; every refused one is destroyed uncalled.
TEST_F(MainThreadDispatcherTest, ShutdownRacesWithPostingThreads)
{
    for (int round = 0; round < 20; ++round) {
        auto tally = std::make_shared<Tally>();
        MainThreadDispatcher d;
        std::atomic<int> accepted{0}, refused{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> posters;
        for (int t = 0; t < 3; ++t)
            posters.emplace_back([&] {
                while (!go.load()) std::this_thread::yield();
                for (int i = 0; i < 300; ++i) (d.Post(Tracked(tally)) ? accepted : refused)++;
            });
        go = true;
        for (int pass = 0; pass < round; ++pass) d.RunPending();
        d.Shutdown();
        d.RunPending();   // nothing may run after shutdown
        for (auto& p : posters) p.join();
        const int called = tally->called.load();
        EXPECT_EQ(accepted + refused, 900);
        EXPECT_EQ(called + tally->destroyedUncalled.load(), 900) << "round " << round;
        EXPECT_LE(called, accepted.load());
        EXPECT_EQ(d.RunPending(), 0u);
        EXPECT_EQ(tally->called.load(), called) << "no action runs after shutdown";
    }
}

// A worker's own thread: order, delayed jobs, waiting for it, a job that throws, and stopping it with work
// queued.
#include "engine/core/WorkerThread.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(WorkerThread, RunsJobsOneAtATimeInOrderOffTheCallingThread)
{
    WorkerThread thread("a test job");
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<bool> offCaller{true};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 100; ++i)
        thread.Post([&, i] {
            if (std::this_thread::get_id() == caller || !thread.IsCurrent()) offCaller = false;
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
        });
    ASSERT_TRUE(thread.WaitIdle(std::chrono::milliseconds(5000)));
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(offCaller);
}

TEST(WorkerThread, StopDropsQueuedJobsAndRefusesNewOnes)
{
    std::atomic<int> ran{0};
    std::atomic<bool> release{false}, started{false};
    auto thread = std::make_unique<WorkerThread>("a test job");
    thread->Post([&] {
        started = true;
        while (!release) std::this_thread::yield();
        ++ran;
    });
    for (int i = 0; i < 10; ++i) thread->Post([&] { ++ran; });
    while (!started) std::this_thread::yield();
    std::thread stopper([&] { thread->Stop(); });
    // Released only once Stop has dropped the queue (it is then waiting for the running job), however late
    // the stopper gets a core.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!thread->stopped() && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
    EXPECT_TRUE(thread->stopped());
    release = true;   // the running job finishes; the queued ones never run
    stopper.join();
    EXPECT_EQ(ran.load(), 1);
    EXPECT_FALSE(thread->Post([&] { ++ran; }));
    EXPECT_TRUE(thread->WaitIdle(std::chrono::milliseconds(10))) << "nothing left to wait for";
    thread.reset();
    EXPECT_EQ(ran.load(), 1);
}

TEST(WorkerThread, WaitIdleFromTheThreadItselfDoesNotDeadlock)
{
    WorkerThread thread("a test job");
    std::atomic<int> answer{-1};
    thread.Post([&] { answer = thread.WaitIdle(std::chrono::milliseconds(1000)) ? 1 : 0; });
    ASSERT_TRUE(thread.WaitIdle(std::chrono::milliseconds(5000)));
    EXPECT_EQ(answer.load(), 0);
}

TEST(WorkerThread, DelayedJobsRunWhenDueAndWaitIdleWaitsForThem)
{
    WorkerThread thread("a test job");
    std::mutex mutex;
    std::vector<std::string> order;
    auto note = [&](std::string name) {
        return [&, name] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(name);
        };
    };
    const auto start = WorkerThread::Clock::now();
    std::atomic<WorkerThread::Clock::duration> lateRanAfter{};
    thread.PostAfter(200ms, [&, late = note("late")] {
        lateRanAfter = WorkerThread::Clock::now() - start;
        late();
    });
    thread.PostAfter(50ms, note("soon"));
    thread.Post(note("now"));
    thread.PostAfter(-5s, note("overdue"));   // a delay already passed runs as soon as it can, in posting order
    // Jobs posted later finish first; WaitIdle still waits for the delayed one posted before it was called.
    ASSERT_TRUE(thread.WaitIdle(30000ms));
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "overdue", "soon", "late"}));
    EXPECT_GE(lateRanAfter.load(), 200ms) << "a delayed job never runs early";
}

TEST(WorkerThread, AJobThatThrowsIsLoggedWithItsKindAndTheNextOneRuns)
{
    test::TestApp t;
    WorkerThread thread("a test job");
    std::atomic<bool> nextRan{false};
    thread.Post([] { throw std::runtime_error("disk on fire"); });
    thread.Post([&] { nextRan = true; });
    ASSERT_TRUE(thread.WaitIdle(30000ms));
    EXPECT_TRUE(nextRan);
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Exception in a test job: disk on fire"));
}

TEST(WorkerThread, StopDropsDelayedJobsWithoutWaitingForThem)
{
    std::atomic<int> ran{0};
    auto thread = std::make_unique<WorkerThread>("a test job");
    thread->PostAfter(1h, [&] { ++ran; });
    const auto start = WorkerThread::Clock::now();
    thread.reset();
    EXPECT_LT(WorkerThread::Clock::now() - start, 30s) << "Stop waits for no delay";
    EXPECT_EQ(ran.load(), 0);
}

} // namespace
} // namespace engine

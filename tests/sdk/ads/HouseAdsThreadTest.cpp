// The house ads' own thread: order, waiting for it, and stopping it with work queued.
#include "sdk/ads/HouseAdsThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace sdk::ads {
namespace {

TEST(HouseAdsThread, RunsJobsOneAtATimeInOrderOffTheCallingThread)
{
    HouseAdsThread thread;
    std::mutex mutex;
    std::vector<int> order;
    // Starts true and is cleared by a job that finds itself on the wrong thread, so one bad job
    // out of the hundred is enough to fail.
    std::atomic<bool> offCaller{true};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 100; ++i)
        thread.Post([&, i] {
            if (std::this_thread::get_id() == caller || !thread.IsCurrent()) offCaller = false;
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
        });
    // Returns true once all posted jobs are done. The 5 s are only a limit for a hanging thread
    // and are not normally waited out.
    ASSERT_TRUE(thread.WaitIdle(std::chrono::milliseconds(5000)));
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(offCaller);
}

TEST(HouseAdsThread, StopDropsQueuedJobsAndRefusesNewOnes)
{
    std::atomic<int> ran{0};
    std::atomic<bool> release{false}, started{false};
    auto thread = std::make_unique<HouseAdsThread>();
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

TEST(HouseAdsThread, WaitIdleFromTheThreadItselfDoesNotDeadlock)
{
    HouseAdsThread thread;
    std::atomic<int> answer{-1};
    thread.Post([&] { answer = thread.WaitIdle(std::chrono::milliseconds(1000)) ? 1 : 0; });
    ASSERT_TRUE(thread.WaitIdle(std::chrono::milliseconds(5000)));
    // 0 means the wait was refused or ran out, as it must, since the waiting job is itself
    // unfinished. -1 would mean the job never ran.
    EXPECT_EQ(answer.load(), 0);
}

} // namespace
} // namespace sdk::ads

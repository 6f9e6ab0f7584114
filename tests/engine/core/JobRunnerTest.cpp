/*
 * Runs work on the job runner's threads and checks that each completion comes back through a
 * dispatcher, on the thread that empties it. The order is therefore Run, then WaitIdle until the
 * workers are done, then RunPending to call the completions, and only then a look at what they
 * wrote. Work lambdas touch atomics or data of a single worker, while completions may use plain
 * variables because they run on the test's own thread. Shutdown, failing jobs and a vanished
 * dispatcher each cut this path at a different point. The last test lets a whole app's frames do
 * the dispatcher pass instead.
 */
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

using namespace engine;

namespace {

// A new fixture is built for each test, so the dispatcher and the captured lines start empty, but
// the Log settings are static and outlast it. TearDown undoes them, and it also runs after a
// failed ASSERT.
class JobRunnerFixture : public ::testing::Test {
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
    // Shared, so that a test can give up the dispatcher with reset() while a runner still has its
    // handle.
    std::shared_ptr<MainThreadDispatcher> dispatcher = std::make_shared<MainThreadDispatcher>();
};

} // namespace

using JobRunnerTest = JobRunnerFixture;

TEST_F(JobRunnerTest, ResultComesBackOnTheMainThreadThroughTheDispatcher)
{
    JobRunner jobs{DispatcherHandle(dispatcher), 2};
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workThread, doneThread;
    std::string result;
    // The lambdas write to locals by reference, so both the work and the completion must have run
    // before the test returns.
    jobs.Run<std::string>(
        [&] {
            workThread = std::this_thread::get_id();
            return std::string("encoded");
        },
        [&](std::string r) {
            doneThread = std::this_thread::get_id();
            result = std::move(r);
        });
    jobs.WaitIdle();
    EXPECT_TRUE(result.empty()) << "the completion waits for the main thread's dispatcher pass";
    EXPECT_EQ(dispatcher->RunPending(), 1u);
    EXPECT_EQ(result, "encoded");
    EXPECT_NE(workThread, mainThread) << "the work ran on a worker";
    EXPECT_EQ(doneThread, mainThread);
}

TEST_F(JobRunnerTest, VoidJobsWithAndWithoutCompletion)
{
    JobRunner jobs{DispatcherHandle(dispatcher)};
    // Atomic because the two jobs may run on different workers; done is a plain int since its
    // completion runs inside RunPending on this thread.
    std::atomic<int> worked{0};
    int done = 0;
    jobs.Run([&] { ++worked; });
    jobs.Run([&] { ++worked; }, [&] { ++done; });
    jobs.WaitIdle();
    EXPECT_EQ(worked.load(), 2);
    EXPECT_EQ(dispatcher->RunPending(), 1u) << "a job without completion posts nothing";
    EXPECT_EQ(done, 1);
}

// One worker runs jobs in the order they were queued; with several, every job still runs once.
TEST_F(JobRunnerTest, JobsFromSeveralThreadsAllComplete)
{
    JobRunner ordered{DispatcherHandle(dispatcher), 1};
    std::vector<int> startOrder;   // written by the single worker only
    // The index is captured by value, as the loop variable has moved on by the time a worker gets
    // to the job.
    for (int i = 0; i < 50; ++i) ordered.Run([&, i] { startOrder.push_back(i); });
    ordered.WaitIdle();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(startOrder[static_cast<size_t>(i)], i);

    JobRunner pool{DispatcherHandle(dispatcher), 4};
    constexpr int PRODUCERS = 3, PER_PRODUCER = 200;
    std::atomic<int> worked{0};
    int completed = 0;
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p)
        producers.emplace_back([&] {
            // Run is called from three threads at once here, giving 3 * 200 = 600 jobs. The
            // completions are not run by the producers but by the one RunPending below, so
            // completed needs no lock.
            for (int i = 0; i < PER_PRODUCER; ++i)
                pool.Run<int>([&, i] { ++worked; return i; }, [&](int) { ++completed; });
        });
    // The producers are joined before WaitIdle: the pool could be idle for a moment between two
    // Run calls while more jobs are still to come.
    for (auto& p : producers) p.join();
    pool.WaitIdle();
    dispatcher->RunPending();
    EXPECT_EQ(worked.load(), PRODUCERS * PER_PRODUCER);
    EXPECT_EQ(completed, PRODUCERS * PER_PRODUCER);
}

TEST_F(JobRunnerTest, FailingJobIsLoggedAndItsCompletionSkipped)
{
    JobRunner jobs{DispatcherHandle(dispatcher)};
    bool done = false;
    // The lambda names its return type because a body that only throws would be deduced as void.
    // The exception must stop at the worker, and its what() text ends up in the log line.
    jobs.Run<int>([]() -> int { throw std::runtime_error("disk full"); }, [&](int) { done = true; });
    jobs.WaitIdle();
    dispatcher->RunPending();
    EXPECT_FALSE(done);
    EXPECT_TRUE(capture->Has(LogLevel::Error, "A background job failed: disk full"));
    // The worker survives the failure.
    int value = 0;
    jobs.Run<int>([] { return 7; }, [&](int v) { value = v; });
    jobs.WaitIdle();
    dispatcher->RunPending();
    EXPECT_EQ(value, 7);
}

// Shutdown with a job running and others queued: the running one finishes, the queued ones never run.
TEST_F(JobRunnerTest, ShutdownDropsQueuedJobsAndLetsTheRunningOneFinish)
{
    JobRunner jobs{DispatcherHandle(dispatcher), 1};
    std::promise<void> started, release;
    // A shared future can be copied into the lambda; a plain std::future would make the lambda
    // move-only.
    auto releaseFuture = release.get_future().share();
    std::atomic<int> ranQueued{0};
    bool firstDone = false, queuedDone = false;
    jobs.Run(
        [&, releaseFuture] {
            started.set_value();
            releaseFuture.wait();
        },
        [&] { firstDone = true; });
    // Makes sure the only worker has taken the first job. Otherwise that job could still be
    // queued, the count below would be 6 instead of 5, and Shutdown could drop it.
    started.get_future().wait();
    for (int i = 0; i < 5; ++i) jobs.Run([&] { ++ranQueued; }, [&] { queuedDone = true; });
    EXPECT_EQ(jobs.queuedCount(), 5u);

    // Shutdown waits for the running job, which waits for release, so calling it on this thread
    // would block forever.
    std::thread stopper([&] { jobs.Shutdown(); });
    while (jobs.queuedCount() != 0) std::this_thread::yield();   // Shutdown has dropped the queue
    // Released only once the queue is empty, or the worker could finish the first job and go on to
    // a queued one.
    release.set_value();
    stopper.join();

    jobs.Run([&] { ++ranQueued; });   // refused after shutdown
    dispatcher->RunPending();
    EXPECT_EQ(ranQueued.load(), 0);
    EXPECT_FALSE(queuedDone);
    EXPECT_TRUE(firstDone) << "a job that was running finishes and reports";
    jobs.Shutdown();   // idempotent
}

// The App (and its dispatcher) go away while a job runs: its completion is dropped, not called.
TEST_F(JobRunnerTest, CompletionAfterTheDispatcherIsGoneIsDropped)
{
    std::promise<void> release;
    auto releaseFuture = release.get_future().share();
    bool done = false;
    JobRunner jobs{DispatcherHandle(dispatcher), 1};
    jobs.Run([releaseFuture] { releaseFuture.wait(); }, [&] { done = true; });
    // The dispatcher goes while the job is still held, so the completion is certain to come after
    // it.
    dispatcher.reset();
    release.set_value();
    jobs.WaitIdle();
    jobs.Shutdown();
    EXPECT_FALSE(done);
}

// WaitIdle must return both before any job was queued and after Shutdown. A failure would show as
// a hang, not as a failed check.
TEST_F(JobRunnerTest, WaitIdleWithNothingQueuedReturnsAtOnce)
{
    JobRunner jobs{DispatcherHandle(dispatcher), 2};
    jobs.WaitIdle();
    jobs.Shutdown();
    jobs.WaitIdle();
    SUCCEED();
}

// PNG bytes, a picture: results need not be default-constructible.
TEST_F(JobRunnerTest, ResultTypeNeedsNoDefaultConstructor)
{
    // The only constructor declared takes a size, so a runner that first built an empty result and
    // assigned to it later would not compile.
    struct Encoded {
        explicit Encoded(size_t n) : bytes(n, 'x') {}
        std::string bytes;
    };
    JobRunner jobs{DispatcherHandle(dispatcher)};
    size_t size = 0;
    jobs.Run<Encoded>([] { return Encoded(42); }, [&](Encoded e) { size = e.bytes.size(); });
    jobs.WaitIdle();
    dispatcher->RunPending();
    EXPECT_EQ(size, 42u);
}

// The tests' wait for another thread: bounded by the wall clock, and the game's clocks stand still meanwhile,
// so a job that takes long to be scheduled changes nothing the test reads but the number of frames.
TEST(JobRunnerWallClockWait, AJobsResultIsPickedUpWhileTheAppsClocksStandStill)
{
    test::TestApp t;
    // Three frames run before the clocks are read; the frame count at the end must be above that
    // number.
    t.Frames(3);
    const double gameTime = t->time().time(), realTime = t->time().realtimeSinceStartup();
    std::promise<void> start;
    std::shared_future<void> started = start.get_future().share();
    bool done = false;
    t->jobs().Run([started] { started.wait(); }, [&] { done = true; });
    // The job cannot finish before start is set, so this wait has to run out its 0.05 s and answer
    // false.
    EXPECT_FALSE(t.RunUntilWallClock([&] { return done; }, test::WallSeconds{0.05})) << "the job is held";
    start.set_value();
    ASSERT_TRUE(t.RunUntilWallClock([&] { return done; }));
    // Compared exactly, not with a tolerance: the clocks must not have been advanced at all.
    EXPECT_EQ(t->time().time(), gameTime);
    EXPECT_EQ(t->time().realtimeSinceStartup(), realTime);
    EXPECT_GT(t->time().frameCount(), 3u) << "frames ran: the result came back through the dispatcher";
}

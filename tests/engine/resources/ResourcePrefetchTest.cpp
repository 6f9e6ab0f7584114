// Decoding ahead of use: the decode queue's take-once contract, and the store's prefetches as its loads see
// them. These also run under the thread sanitizer (scripts/tsan-targets).
#include "engine/resources/DecodeQueue.h"
#include "engine/resources/ResourceStore.h"

#include "support/ResourceTestContent.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace engine;
using engine::test::ResourceTestContent;
namespace fs = std::filesystem;

namespace {

class ResourcePrefetchTest : public ::testing::Test {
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
    ResourceTestContent files{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

} // namespace

// Workers and a taking thread race for every job: each runs exactly once, and every taker sees its result.
TEST(DecodeQueue, EveryJobRunsOnceWhoeverTakesIt)
{
    constexpr int JOBS = 64;
    std::vector<std::atomic<int>> runs(JOBS);
    DecodeQueue queue(3);
    std::vector<DecodeQueue::JobPtr> jobs;
    for (int i = 0; i < JOBS; ++i)
        jobs.push_back(queue.Submit([&runs, i]() -> std::shared_ptr<void> {
            runs[i].fetch_add(1);
            return std::make_shared<int>(i * 10);
        }));
    // Taken from the back (the jobs the workers reach last), by two threads at once.
    std::vector<int> seen(JOBS, -1);
    auto take = [&](int from, int to) {
        for (int i = to - 1; i >= from; --i) seen[i] = *std::static_pointer_cast<int>(DecodeQueue::Take(jobs[i]));
    };
    std::thread other(take, 0, JOBS / 2);
    take(JOBS / 2, JOBS);
    other.join();
    queue.WaitIdle();
    for (int i = 0; i < JOBS; ++i) {
        EXPECT_EQ(runs[i].load(), 1) << "job " << i;
        EXPECT_EQ(seen[i], i * 10) << "job " << i;
        EXPECT_TRUE(DecodeQueue::IsDone(jobs[i]));
    }
}

TEST(DecodeQueue, ThrowingWorkAnswersNullAndQueuedJobsSurviveTheQueue)
{
    DecodeQueue::JobPtr thrown;
    DecodeQueue::JobPtr late;
    std::atomic<bool> release{false};
    std::thread releaser;
    {
        DecodeQueue queue(1);
        thrown = queue.Submit([]() -> std::shared_ptr<void> { throw std::runtime_error("bad bytes"); });
        EXPECT_EQ(DecodeQueue::Take(thrown), nullptr);
        // The only worker is held busy, so the next job is still queued when the queue goes.
        queue.Submit([&]() -> std::shared_ptr<void> {
            while (!release.load()) std::this_thread::yield();
            return nullptr;
        });
        late = queue.Submit([]() -> std::shared_ptr<void> { return std::make_shared<int>(7); });
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release = true;
        });
    }   // joins the busy worker once it is released
    releaser.join();
    // A dropped job is never started by a worker: its holder runs it on Take.
    ASSERT_NE(DecodeQueue::Take(late), nullptr);
    EXPECT_EQ(*std::static_pointer_cast<int>(DecodeQueue::Take(late)), 7);
}

// What a Load finds, whatever state the prefetch of it is in.
TEST_F(ResourcePrefetchTest, LoadsTakeThePrefetchedDecode)
{
    files.Png("UI/a.png", 6, 4);
    files.Png("UI/b.png", 3, 3);
    files.Text("UI/b.sprite.json", R"({"pixelsPerUnit":50})");
    files.Png("Atlas/c.png", 8, 8);
    files.Text("Atlas/c.atlas.json", R"({"sprites":[{"name":"x","x":2,"y":1,"w":3,"h":4}]})");
    ResourceStore store(files.content());

    store.PrefetchTexture("UI/a");
    store.PrefetchSprite("UI/b");
    store.PrefetchAtlas("Atlas/c");
    store.PrefetchAtlas("Atlas/c");   // in flight already: nothing more
    EXPECT_EQ(store.prefetchCount(), 3u);

    // Taken while possibly still decoding: waits for it (or decodes it here) and gives the real picture.
    auto a = store.LoadTexture("UI/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 6);
    EXPECT_EQ(a->pixels()[2 * a->pitch() + 5 * 4], 5) << "pixel (5, 2) holds its x";
    EXPECT_EQ(store.LoadTexture("UI/a"), a) << "cached once taken";

    store.WaitForPrefetches();
    EXPECT_EQ(store.prefetchCount(), 0u);
    EXPECT_FALSE(store.IsDecoding<SpriteAtlas>("Atlas/c"));
    // Decoded once: the files changing now does not change what the loads return.
    files.Png("UI/b.png", 9, 9);
    files.Text("Atlas/c.atlas.json", "not json");
    auto b = store.LoadSprite("UI/b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect.width, 3);
    EXPECT_EQ(b->pixelsPerUnit, 50.0f) << "a prefetched picture still gets its sprite settings";
    auto c = store.LoadAtlas("Atlas/c");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->GetSprite("x"), nullptr);
    EXPECT_EQ(c->GetSprite("x")->rect, (RectInt{2, 1, 3, 4}));

    // Cached or in flight: a prefetch starts nothing.
    store.PrefetchTexture("UI/a");
    store.PrefetchSprite("UI/b");
    EXPECT_EQ(store.prefetchCount(), 0u);
    EXPECT_TRUE(capture->Lines().empty());
}

// A prefetch gives the same lines and null results as the loads it stands in for, and no line of its own.
TEST_F(ResourcePrefetchTest, FailuresReadAsTheyDidWithoutPrefetching)
{
    files.Text("UI/corrupt.png", "not a png at all");
    files.Text("Atlas/bad.atlas.json", R"({"sprites":[{"name":"x","x":0,"y":0,"w":50,"h":50}]})");
    files.Png("Atlas/bad.png", 8, 8);
    ASSERT_TRUE(WriteFileAtomic(files.root() / "outside.png", "x"));
    fs::create_symlink(files.root() / "outside.png", files.content() / "link.png");
    ResourceStore store(files.content());

    struct Case {
        const char* path;
        const char* line;   // the fragment the Load's line holds; null: no line
        bool atlas;
    };
    const Case cases[] = {
        {"UI/corrupt", "Could not read the picture", false},
        {"Atlas/bad", "Sprite atlas", true},
        {"link", "Refused resource path link", false},
        {"../outside", "Refused resource path ../outside", false},
        {"UI/missing", nullptr, false},
    };
    for (const Case& c : cases) {
        capture->Clear();
        if (c.atlas) store.PrefetchAtlas(c.path);
        else store.PrefetchSprite(c.path);
        store.WaitForPrefetches();
        EXPECT_EQ(store.pendingPrefetchCount(), 0u) << c.path << ": a failed decode needs no more frames";
        const bool loaded = c.atlas ? store.LoadAtlas(c.path) != nullptr : store.LoadSprite(c.path) != nullptr;
        EXPECT_FALSE(loaded) << c.path;
        if (c.line) EXPECT_EQ(capture->CountContaining(c.line), 1u) << c.path << ": one line, from the decode or the load";
        else EXPECT_TRUE(capture->Lines().empty()) << c.path;
    }
    EXPECT_EQ(store.cachedCount(), 0u) << "failures are not cached";
    EXPECT_EQ(store.prefetchCount(), 0u) << "each failed decode was taken by its load";
    capture->Clear();
    EXPECT_EQ(store.LoadSprite("UI/corrupt"), nullptr);
    EXPECT_EQ(capture->CountContaining("Could not read the picture"), 1u) << "a later load tries again, as before";
}

// Finished prefetches move into the cache on the frame hook, where UnloadUnused can release them; loads
// queued with LoadAsync decode on the workers and still complete one a frame.
TEST_F(ResourcePrefetchTest, FrameHookHarvestsAndAsyncLoadsUseTheWorkers)
{
    files.Png("UI/a.png", 4, 4);
    files.Png("UI/b.png", 5, 5);
    ResourceStore store(files.content());
    store.PrefetchTexture("UI/a");
    auto request = store.LoadAsync<const Sprite>("UI/b");
    EXPECT_EQ(store.prefetchCount(), 2u) << "the queued load's picture decodes at once";
    EXPECT_FALSE(request->isDone);

    store.WaitForPrefetches();
    EXPECT_EQ(store.prefetchCount(), 0u);
    EXPECT_EQ(store.cachedCount(), 2u);
    EXPECT_TRUE(store.ProcessAsync());
    ASSERT_TRUE(request->isDone);
    ASSERT_NE(request->result, nullptr);
    EXPECT_EQ(request->result->rect.width, 5);

    auto held = request->result;
    EXPECT_EQ(store.UnloadUnused(), 1u) << "UI/a's picture was prefetched but nobody took it";
    EXPECT_EQ(store.LoadTexture("UI/b"), held->texture);
}

// A paged atlas reads a page when first drawn; prefetching one of its sprites decodes that page (and no other)
// on a worker, whether the atlas itself is still to be read or cached already, and offers it for upload.
TEST_F(ResourcePrefetchTest, ASpritesPrefetchDecodesOnlyItsPageOfAPagedAtlas)
{
    files.Png("Res/bg.png", 6, 6);
    files.Png("Res/bg.page1.png", 7, 5);
    files.Png("Res/bg.page2.png", 8, 4);
    files.Text("Res/bg.atlas.json",
               R"({"pages":[{"image":"bg.png","width":6,"height":6},{"image":"bg.page1.png","width":7,"height":5},)"
               R"({"image":"bg.page2.png","width":8,"height":4}],"sprites":[{"name":"a","x":0,"y":0,"w":6,"h":6,"page":0},)"
               R"({"name":"b","x":0,"y":0,"w":7,"h":5,"page":1},{"name":"c","x":0,"y":0,"w":8,"h":4,"page":2}]})");
    ResourceStore store(files.content());
    std::vector<std::shared_ptr<Texture>> offered;
    store.onPictureCached = [&](const std::shared_ptr<Texture>& t) { offered.push_back(t); };

    store.PrefetchAtlasSprite("Res/bg", "b");
    store.WaitForPrefetches();
    auto atlas = store.LoadAtlas("Res/bg");
    ASSERT_NE(atlas, nullptr);
    EXPECT_FALSE(atlas->pages()[0]->hasPixels());
    EXPECT_TRUE(atlas->pages()[1]->hasPixels()) << "decoded with the atlas";
    EXPECT_FALSE(atlas->pages()[2]->hasPixels());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], atlas->pages()[1]) << "the decoded page is offered for upload, no other";

    // Cached: only the page is decoded, once.
    store.PrefetchAtlasSprite("Res/bg", "c");
    store.PrefetchAtlasSprite("Res/bg", "c");
    EXPECT_EQ(store.prefetchCount(), 1u);
    store.PrefetchAtlasSprite("Res/bg", "b");   // read already
    store.PrefetchAtlasSprite("Res/bg", "missing");
    EXPECT_EQ(store.prefetchCount(), 1u);
    store.WaitForPrefetches();
    EXPECT_EQ(store.prefetchCount(), 0u);
    EXPECT_FALSE(store.IsDecoding<SpriteAtlas>("Res/bg"));
    EXPECT_TRUE(atlas->pages()[2]->hasPixels());
    EXPECT_FALSE(atlas->pages()[0]->hasPixels());
    EXPECT_EQ(atlas->GetSprite("c")->texture->pixels()[3 * atlas->pages()[2]->pitch() + 7 * 4], 7) << "its own pixels";
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1], atlas->pages()[2]);
    EXPECT_TRUE(capture->Lines().empty());
}

// Many prefetches, loads racing the workers, and a store destroyed with decodes still running.
TEST_F(ResourcePrefetchTest, ManyPrefetchesRacingLoadsAndTeardown)
{
    constexpr int PICTURES = 24;
    for (int i = 0; i < PICTURES; ++i) files.Png("P/" + std::to_string(i) + ".png", 16 + i, 16);
    for (int round = 0; round < 2; ++round) {
        ResourceStore store(files.content());
        for (int i = 0; i < PICTURES; ++i) store.PrefetchSprite("P/" + std::to_string(i));
        if (round == 1) continue;   // destroyed at once: the workers are joined, nothing leaks or crashes
        for (int i = PICTURES - 1; i >= 0; i -= 2) {
            auto sprite = store.LoadSprite("P/" + std::to_string(i));
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->rect.width, 16 + i);
        }
        while (store.prefetchCount() > 0) store.ProcessAsync();
        EXPECT_EQ(store.cachedCount(), static_cast<size_t>(PICTURES + PICTURES / 2));
    }
    EXPECT_TRUE(capture->Lines().empty());
}

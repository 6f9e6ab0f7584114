// The splash's loading bar: the fast and slow steps frame by frame, its stop at 0.9, full before the
// fade-out, its label, and no input.
#include "SplashFixture.h"

#include "engine/ui/RectTransform.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace splash_test;
using game::MainController;
using Analytics = SplashRun::Options::Analytics;

namespace {

constexpr float STEP_EPS = 2e-5f;

enum class Step { None, Slow, Fast, Other };

Step Classify(float delta)
{
    if (std::fabs(delta) < 1e-7f) return Step::None;
    if (std::fabs(delta - MainController::BAR_SLOW_STEP) < STEP_EPS) return Step::Slow;
    if (std::fabs(delta - MainController::BAR_FAST_STEP) < STEP_EPS) return Step::Fast;
    return Step::Other;
}

/// The samples up to the first one at 1 (step 10), each with the step that led to it.
struct Walk {
    std::vector<Step> steps;
    std::vector<float> values;
    std::vector<float> targets;
};
Walk WalkTheBar(const SplashRun& run)
{
    Walk w;
    for (size_t i = 1; i < run.samples().size(); ++i) {
        const Sample& prev = run.samples()[i - 1];
        const Sample& s = run.samples()[i];
        if (s.bar >= 1.0f) break;
        w.steps.push_back(Classify(s.bar - prev.bar));
        w.values.push_back(s.bar);
        w.targets.push_back(prev.target);
    }
    return w;
}

} // namespace

TEST(SplashBar, CreepsWhileTheTargetIsZeroRunsToItThenStopsAtNineTenths)
{
    // A later start whose ad never answers: the analytics are ready at once (the target becomes 0.9 on the
    // second step) and the splash then waits 5 s, long enough for the bar to run up and stop by itself.
    SplashRun run;
    SeedLaterStart(run.t.app(), 1, 0);
    run.ads.splash = {AdsScript::Answer::Never, false, 0.0};
    run.LoadMain();
    ASSERT_TRUE(run.RunToShowroom());
    const Walk w = WalkTheBar(run);
    ASSERT_GT(w.steps.size(), 240u);

    // The first step is slow (the target is still 0), then fast steps follow each other without a check,
    // up to the first value at or past 0.9; one slow step after it, and the bar stops for good.
    EXPECT_EQ(w.steps[0], Step::Slow);
    size_t i = 1;
    while (i < w.steps.size() && w.steps[i] == Step::Slow && w.targets[i] == 0.0f) ++i;
    size_t fast = 0;
    while (i < w.steps.size() && w.steps[i] == Step::Fast) {
        EXPECT_LT(w.values[i] - MainController::BAR_FAST_STEP, MainController::LOADING_TARGET + STEP_EPS)
            << "a fast step only from below the target";
        ++fast;
        ++i;
    }
    EXPECT_NEAR(static_cast<double>(fast), 0.9 / 0.004, 2.0);
    ASSERT_LT(i, w.steps.size());
    EXPECT_GE(w.values[i - 1], 0.9f);
    EXPECT_EQ(w.steps[i], Step::Slow) << "the checked step after the run";
    const float stopped = w.values[i];
    for (++i; i < w.steps.size(); ++i) EXPECT_EQ(w.steps[i], Step::None) << "stopped at " << stopped;
    for (Step s : w.steps) EXPECT_NE(s, Step::Other);

    // Step 10 fills it before the fade-out begins, and the label says so.
    const Sample* fadeOut = run.FirstWith(HostState::SHIELD_FADE_OUT);
    ASSERT_NE(fadeOut, nullptr);
    EXPECT_FLOAT_EQ(fadeOut->bar, 1.0f);
    EXPECT_EQ(fadeOut->label, "Loading 100%");
}

TEST(SplashBar, CreepsForTheWholeAnalyticsWait)
{
    SplashRun run({.analytics = Analytics::Never});
    run.LoadMain();
    ASSERT_TRUE(run.RunToShowroom());
    const Walk w = WalkTheBar(run);
    // 1 slow step before the routine's first wait, then one per analytics wait.
    size_t slow = 0;
    while (slow < w.steps.size() && w.steps[slow] == Step::Slow) ++slow;
    EXPECT_GE(slow, 200u);
    EXPECT_LE(slow, 202u);
    EXPECT_NEAR(w.values[slow - 1], static_cast<float>(slow) * MainController::BAR_SLOW_STEP, 1e-4f);
    bool sawLabel = false;
    for (const Sample& s : run.samples())
        if (s.label == "Loading 3%") sawLabel = true;
    EXPECT_TRUE(sawLabel) << "the percentage follows the bar";
}

TEST(SplashBar, TheWarmupHasFinishedBeforeTheShowroomIsLoaded)
{
    SplashRun run;
    SeedLaterStart(run.t.app(), 4, 2);
    run.ads.splash = {AdsScript::Answer::After, false, 0.0};
    run.LoadMain();
    game::StartupWarmup* warmup = run.Splash()->warmup.Get();
    ASSERT_NE(warmup, nullptr);
    bool doneAtLoad = false;
    int stagesAtLoad = -1;
    run.RunUntil([&] {
        if (Manager::Object() && Manager::Object()->GetState() == HostState::SHIELD_FADE_OUT && stagesAtLoad < 0) {
            doneAtLoad = warmup->done();
            stagesAtLoad = warmup->stagesDone();
        }
        return stagesAtLoad >= 0;
    });
    EXPECT_TRUE(doneAtLoad);
    EXPECT_EQ(stagesAtLoad, game::StartupWarmup::STAGE_COUNT);
    EXPECT_GT(warmup->atlasesLoaded(), 0);
}

TEST(SplashBar, ADragOverTheBarChangesNothing)
{
    SplashRun run({.analytics = Analytics::Never});   // the bar creeps: any jump would be the drag's
    engine::test::InputDriver input(run.t);
    run.LoadMain();
    game::MainController* splash = run.Splash();
    engine::Slider* bar = splash->loadProgress.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->interactable);
    input.Frames(3);

    // Across the bar's track, from its left end to its right end (screen points: bottom-left origin).
    const engine::Rect r = bar->GetComponent<engine::RectTransform>()->ComputeScreenRect();
    ASSERT_GT(r.width, 100.0f);
    const float y = r.y + r.height * 0.5f;
    const float before = bar->value();
    input.Drag(input.ScreenToWindow({r.x + 4.0f, y}), input.ScreenToWindow({r.x + r.width - 4.0f, y}), 10);
    const float after = bar->value();
    EXPECT_NEAR(after - before, 12 * MainController::BAR_SLOW_STEP, 1e-5f) << "only the creep of 12 frames";
}

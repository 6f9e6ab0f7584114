/*
 * Runs tweens inside a TestApp and checks what they leave behind: the value on the target, the
 * number of completions and the count of active tweens. The app is made first in each test, then
 * the target, then the tween, and time passes only when the test runs frames, 60 to the second.
 * Running tweens belong to the engine and are reached by handle, by id or by target, so a test can
 * stop them or see that they are gone. Expected positions follow from the ease, the duration and
 * the clock that drives the tween.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using tween::Clock;
using tween::Ease;

TEST(Tween, AdvancesAfterTheFramesInputEvenWhenMadeBeforeInput)
{
    test::TestApp t;
    GameObject* owner = GameObject::Create("Owner");
    std::vector<bool> spaceSeen;
    // One frame must give exactly one entry. A call made at creation would add a false in front,
    // and a step before the input would record false instead of true.
    tween::Value(owner, 0.0f, 1.0f, 1.0f, [&](float) { spaceSeen.push_back(Input::Get().GetKeyDown(Key::Space)); });
    Input::Get().InjectKey(Key::Space, true);   // Input's hook subscribes after the tweens' here
    t.Frame();
    EXPECT_EQ(spaceSeen, std::vector<bool>{true}) << "the tween's step ran before this frame's input";
}

TEST(Tween, RealTimeKeepsItsPaceWhenTheGameRunsThreeTimesFaster)
{
    test::TestApp t;
    GameObject* onGame = GameObject::Create("OnGameTime");
    GameObject* onReal = GameObject::Create("OnRealTime");
    tween::MoveLocal(onGame, {3, 0, 0}, 1.0f, {.ease = Ease::Linear, .clock = Clock::Game});
    tween::MoveLocal(onReal, {3, 0, 0}, 1.0f, {.ease = Ease::Linear, .clock = Clock::Real});
    // Set after both tweens were made, so the scale has to reach tweens that are already running.
    t->time().SetTimeScale(3.0f);

    // 1/6 s of real time moves the real-time tween by 3 * 1/6 = 0.5; game time runs three times as
    // far, 0.5 s, which gives 1.5.
    t.AdvanceSeconds(1.0 / 6.0);   // 10 frames: half a second of game time
    EXPECT_NEAR(onGame->transform().localPosition().x, 1.5f, 1e-3f);
    EXPECT_NEAR(onReal->transform().localPosition().x, 0.5f, 1e-3f);

    t.AdvanceSeconds(1.0 / 6.0);   // one third of a second of real time: the game-time tween is done
    EXPECT_FLOAT_EQ(onGame->transform().localPosition().x, 3.0f);
    EXPECT_NEAR(onReal->transform().localPosition().x, 1.0f, 1e-3f);
    // The finished tween leaves the count by itself; only the real-time one is still under way.
    EXPECT_EQ(tween::ActiveCount(), 1);

    t.AdvanceSeconds(2.0 / 3.0);
    EXPECT_FLOAT_EQ(onReal->transform().localPosition().x, 3.0f);
    EXPECT_EQ(tween::ActiveCount(), 0);

    // A paused game stops game-time tweens only.
    t->time().SetTimeScale(0.0f);
    tween::MoveLocal(onGame, {0, 0, 0}, 0.5f, {.clock = Clock::Game});
    tween::MoveLocal(onReal, {0, 0, 0}, 0.5f, {.clock = Clock::Real});
    // Twice the duration, so the real-time tween surely ends, while the game-time one gets no time
    // at all and stays at 3.
    t.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(onGame->transform().localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(onReal->transform().localPosition().x, 0.0f);
}

TEST(Tween, StoppingByIdLeavesOnlyTheNewSlideRunning)
{
    // The dress room's doll slide: every new slide stops the running one (id 98) without completing it.
    constexpr int SLIDE = 98;
    test::TestApp t;
    GameObject* doll = GameObject::Create("Doll");
    doll->transform().SetPosition({0, -1, 0});
    auto slideTo = [&](float x) {
        // The kill has to come before the new tween is made: both carry the same id, and a later
        // kill would stop the new slide as well.
        tween::Kill(SLIDE, false);
        // Move sets the whole position, so the current height is passed back in to keep the doll
        // at -1.
        const float y = doll->transform().position().y;
        return tween::Move(doll, {x, y, 0}, 0.5f, {.id = SLIDE});
    };
    tween::Tween first = slideTo(2.0f);
    // Six frames are 0.1 s of the 0.5 s slide. Out-quad at 0.2 is 1 - 0.8^2 = 0.36, so the doll is
    // near 0.72, well between the two ends.
    t.Frames(6);
    const float midway = doll->transform().position().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 2.0f);

    tween::Tween second = slideTo(0.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(tween::ActiveCount(SLIDE), 1);
    EXPECT_EQ(doll->transform().position().x, midway) << "a kill without completing leaves the value where it is";

    t.Frame();
    EXPECT_LT(doll->transform().position().x, midway) << "only the slide back moves the doll";
    t.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(doll->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(doll->transform().position().y, -1.0f);
    EXPECT_FALSE(tween::IsTweening(SLIDE));
}

TEST(Tween, ZeroDurationAppliesAtOnceAndCompletes)
{
    test::TestApp t;
    GameObject* go = GameObject::Create("Panel");
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = {-600, 0};
    int completed = 0;
    // Everything happens inside this call: the value is written, the callback runs, and the handle
    // comes back already inactive. Code that keeps the handle must not expect the callback to come
    // later.
    tween::Tween tw = tween::AnchorPos(rt, {0, 0}, 0.0f, {.clock = Clock::Real, .onComplete = [&] { ++completed; }});
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    // Later frames must not report the same completion a second time.
    t.Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, DefaultEaseIsOutQuadAndTheLastFrameLandsExactly)
{
    test::TestApp t;
    GameObject* go = GameObject::Create("Group");
    auto* group = go->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    int completed = 0;
    tween::Fade(group, 1.0f, 1.0f, {.onComplete = [&] { ++completed; }});
    t.AdvanceSeconds(0.5);
    // 1 - (1 - 0.5)^2 = 0.75; a linear default would give 0.5 here.
    EXPECT_NEAR(group->alpha, 0.75f, 1e-3f);   // out-quad at half time
    EXPECT_EQ(completed, 0);
    t.AdvanceSeconds(0.5);
    // Compared exactly, since summed frame times may miss the full second by a rounding error and
    // the end value must still be reached.
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, DestroyedTargetStopsQuietly)
{
    test::TestApp t;
    GameObject* go = GameObject::Create("Doomed");
    int completed = 0;
    tween::Scale(go, 2.0f, 0.5f, {.id = 7, .onComplete = [&] { ++completed; }});
    // Shares id 7 with the scale tween but writes to no property; the object is only its owner.
    // The count of 0 below therefore shows that owned tweens end with the object too.
    tween::Value(go, 0.0f, 1.0f, 0.5f, [](float) {}, {.id = 7});
    t.Frames(3);
    GameObject::Destroy(go);
    // Longer than either tween, so a completion that was still pending would have been reported by
    // now.
    t.AdvanceSeconds(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tween::ActiveCount(7), 0);
    EXPECT_EQ(tween::Kill(7, true), 0) << "nothing left to complete";
}

TEST(Tween, KillWithCompleteJumpsToTheEndAndReports)
{
    test::TestApp t;
    GameObject* go = GameObject::Create("Thing");
    int completed = 0;
    tween::Scale(go, 0.0f, 5.0f, {.id = 3, .onComplete = [&] { ++completed; }});
    t.Frames(2);
    // Kill returns how many tweens it ended. Two frames into five seconds the scale has barely
    // moved, so the zero scale below comes from the jump alone.
    EXPECT_EQ(tween::Kill(3, true), 1);
    EXPECT_EQ(go->transform().localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(completed, 1);
    // Looks the tweens up by target instead of id and finds none, because the completed one is
    // already gone.
    EXPECT_EQ(tween::KillTarget(go, true), 0);
}

TEST(Tween, DelayWaitsThenReadsTheStartValue)
{
    test::TestApp t;
    GameObject* go = GameObject::Create("Late");
    tween::MoveLocal(go, {10, 0, 0}, 0.5f, {.ease = Ease::Linear, .delay = 0.5f});
    go->transform().SetLocalPosition({4, 0, 0});   // moved before the delay ends: the tween starts from here
    t.AdvanceSeconds(0.5);
    EXPECT_NEAR(go->transform().localPosition().x, 4.0f, 1e-3f);
    t.AdvanceSeconds(0.25);
    // From 4 to 10, halfway is 7; a start read at creation would give 5. One frame moves the
    // object by 0.2, so the tolerance is less than a frame.
    EXPECT_NEAR(go->transform().localPosition().x, 7.0f, 0.15f);
    // 0.25 s and 0.3 s together pass the 0.5 s duration, so the last step has been made.
    t.AdvanceSeconds(0.3);
    EXPECT_EQ(go->transform().localPosition().x, 10.0f);
}

TEST(Tween, PunchSwingsOutAndEndsWhereItStarted)
{
    test::TestApp t;
    GameObject* go = GameObject::Create("Star");
    go->transform().SetLocalScale({1, 1, 1});
    // The pop of a show animation: vibration 0 and elasticity 0 (out, then straight back, never smaller).
    tween::PunchScale(go, {0.3f, 0.3f, 0.3f}, 0.5f, 0, 0.0f);
    float peak = 1.0f, low = 1.0f;
    // 30 frames cover the whole 0.5 s. The peak is only sampled once a frame and may fall between
    // two samples, hence the tolerance around 1 + 0.3.
    for (int i = 0; i < 30; ++i) {
        t.Frame();
        peak = std::max(peak, go->transform().localScale().x);
        low = std::min(low, go->transform().localScale().x);
    }
    EXPECT_NEAR(peak, 1.3f, 0.02f);
    EXPECT_GE(low, 1.0f);
    EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));

    // With vibration and elasticity it also dips below the start on the way back.
    tween::PunchScale(go, {0.3f, 0.3f, 0.3f}, 0.5f, 10, 1.0f, {.ease = Ease::Linear});
    low = 1.0f;
    for (int i = 0; i < 31; ++i) {
        t.Frame();
        low = std::min(low, go->transform().localScale().x);
    }
    // 0.9 is reached only if a back-swing is more than a third as deep as the punch of 0.3.
    EXPECT_LT(low, 0.9f);
    EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));
}

// A component whose routine waits for a fade.
class FadeThenFlag final : public Component {
public:
    // Not owned, and read when Run reaches the fade, so it must be set before the routine starts.
    CanvasGroup* group = nullptr;
    bool done = false;
    Routine Run()
    {
        // The routine is suspended here until the tween ends, so done turns true only after the
        // fade.
        co_await tween::Fade(group, 0.0f, 0.25f, {.clock = Clock::Real});
        done = true;
    }
};

TEST(Tween, RoutinesCanWaitForATween)
{
    test::TestApp t;
    GameObject* go = GameObject::Create("Toast");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* c = go->AddComponent<FadeThenFlag>();
    c->group = group;
    c->StartRoutine(c->Run());
    // 0.2 s is short of the 0.25 s fade; the further 0.1 s passes it and leaves time for the
    // routine to resume.
    t.AdvanceSeconds(0.2);
    EXPECT_FALSE(c->done);
    t.AdvanceSeconds(0.1);
    EXPECT_TRUE(c->done);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST(Tween, NullTargetsAreRefusedWithALogLine)
{
    test::TestApp t;
    // A missing target still gives back a handle that can be queried, so callers need no check of
    // their own before IsActive.
    tween::Tween tw = tween::Fade(nullptr, 1.0f, 0.2f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Tween Fade has no target"));
}

} // namespace
} // namespace engine

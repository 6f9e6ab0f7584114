// The frame loop's idle rule: what keeps frames coming, when the next one is due, and how time goes on
// through a sleep. The manual clock stands in for the wall clock, so "now" is the last frame's start.
#include "engine/core/App.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {
namespace {

constexpr double FOREVER = std::numeric_limits<double>::infinity();
constexpr double FRAME = TestApp::FRAME;

struct Host : Component {};

/// A component with an update hook that answers what the test says.
struct Mover : Component {
    FrameDemand demand = FrameDemand::Next();
    void OnUpdate() override {}
    FrameDemand NextFrameDemand() const override { return demand; }
};

// Runs frames until the loop has had its two quiet frames (or the pending thing keeps it busy), and answers
// what the loop would wait after the last one.
double WaitAfterSettling(TestApp& t)
{
    double wait = 0.0;
    for (int i = 0; i < 3; ++i) {
        t->Tick();
        wait = t->SecondsUntilNextFrame();
    }
    return wait;
}

struct Case {
    std::string pending;
    /// Makes the pending thing after the first frame (the tree and the hooks have settled by then).
    std::function<void(TestApp&, Host&)> make;
    /// Seconds from the last frame's start to the next frame the loop waits for; 0: the next frame at the
    /// normal pace; FOREVER: only an event.
    double expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.pending; }

class IdleRule : public ::testing::TestWithParam<Case> {};

TEST_P(IdleRule, WaitsForWhatIsPending)
{
    TestApp t;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    t->Tick();
    GetParam().make(t, *host);
    const double wait = WaitAfterSettling(t);
    if (std::isinf(GetParam().expected)) EXPECT_TRUE(std::isinf(wait)) << wait;
    else EXPECT_NEAR(wait, GetParam().expected, 1e-5);
}

// Frames run in WaitAfterSettling after `make`: three, so a wait made then has 3 frames less to go.
constexpr double SETTLE = 3 * FRAME;

INSTANTIATE_TEST_SUITE_P(
    Table, IdleRule,
    ::testing::Values(
        Case{"nothing", [](TestApp&, Host&) {}, FOREVER},
        Case{"a routine waiting for the next frame",
             [](TestApp&, Host& h) {
                 h.StartRoutine([]() -> Routine {
                     for (;;) co_await NextFrame();
                 }());
             },
             0.0},
        Case{"a routine waiting for a condition (checked once a frame)",
             [](TestApp&, Host& h) {
                 h.StartRoutine([]() -> Routine { co_await Until([] { return false; }); }());
             },
             0.0},
        Case{"a routine waiting for the end of the frame",
             [](TestApp&, Host& h) {
                 h.StartRoutine([]() -> Routine {
                     for (;;) co_await EndOfFrame();
                 }());
             },
             0.0},
        Case{"a routine waiting 2 s of real time",
             [](TestApp&, Host& h) { h.StartRoutine([]() -> Routine { co_await RealSeconds(2.0f); }()); },
             2.0 - SETTLE},
        Case{"a routine waiting 1 s of game time at half speed",
             [](TestApp& t, Host& h) {
                 t->time().SetTimeScale(0.5f);
                 h.StartRoutine([]() -> Routine { co_await Seconds(1.0f); }());
             },
             2.0 - SETTLE},
        Case{"a routine waiting on game time that is paused",
             [](TestApp& t, Host& h) {
                 t->time().SetTimeScale(0.0f);
                 h.StartRoutine([]() -> Routine { co_await Seconds(1.0f); }());
             },
             FOREVER},
        Case{"the earlier of two timed routines",
             [](TestApp&, Host& h) {
                 h.StartRoutine([]() -> Routine { co_await RealSeconds(5.0f); }());
                 h.StartRoutine([]() -> Routine { co_await RealSeconds(0.5f); }());
             },
             0.5 - SETTLE},
        Case{"a component whose hook moves something every frame (the default)",
             [](TestApp&, Host& h) { h.gameObject()->AddComponent<Mover>(); }, 0.0},
        Case{"a component whose hook has nothing in hand",
             [](TestApp&, Host& h) { h.gameObject()->AddComponent<Mover>()->demand = FrameDemand::None(); },
             FOREVER},
        Case{"a component due at a real time",
             [](TestApp& t, Host& h) {
                 h.gameObject()->AddComponent<Mover>()->demand = FrameDemand::At(t->time().realtimeSinceStartup() + 1.0);
             },
             1.0 - SETTLE},
        Case{"a moving component on an inactive object",
             [](TestApp&, Host&) {
                 GameObject* other = GameObject::Create("other");
                 other->AddComponent<Mover>();
                 other->SetActive(false);
             },
             FOREVER},
        Case{"a disabled moving component",
             [](TestApp&, Host& h) { h.gameObject()->AddComponent<Mover>()->SetEnabled(false); }, FOREVER},
        Case{"a wake source due at a real time",
             [](TestApp& t, Host&) {
                 const double due = t->time().realtimeSinceStartup() + 0.75;
                 t->AddWakeSource([due] { return FrameDemand::At(due); }).Release();
             },
             0.75 - SETTLE},
        Case{"a wake source whose connection has ended",
             [](TestApp& t, Host&) { t->AddWakeSource([] { return FrameDemand::Next(); }).Disconnect(); },
             FOREVER},
        Case{"a wake source whose due time has passed",
             [](TestApp& t, Host&) {
                 const double due = t->time().realtimeSinceStartup();
                 t->AddWakeSource([due] { return FrameDemand::At(due); }).Release();
             },
             0.0}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (char c : info.param.pending) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// What frames bring about themselves: each is answered by "the next frame", whatever else is pending.
TEST(IdleRuleNextFrame, ForPostsLoadsDestroysNewComponentsAndQuitting)
{
    struct Trigger {
        const char* what;
        std::function<void(TestApp&)> make;
    };
    const std::vector<Trigger> triggers = {
        {"a dispatcher post", [](TestApp& t) { t->dispatcher().Post([] {}); }},
        {"a destroy", [](TestApp&) { GameObject::Destroy(GameObject::Create("gone")); }},
        {"a new object", [](TestApp&) { GameObject::Create("new")->AddComponent<Host>(); }},
        {"quitting", [](TestApp& t) { t->Quit(); }},
    };
    for (const Trigger& trigger : triggers) {
        TestApp t;
        WaitAfterSettling(t);
        ASSERT_TRUE(std::isinf(t->SecondsUntilNextFrame())) << "settled before " << trigger.what;
        trigger.make(t);
        EXPECT_EQ(t->SecondsUntilNextFrame(), 0.0) << trigger.what;
    }
}

TEST(IdleRuleQuietFrames, SleepsOnlyAfterTwoQuietFramesAndAgainAfterEachWake)
{
    TestApp t;
    t->Tick();
    t->Tick();   // the tree has settled
    std::vector<double> waits;
    for (int i = 0; i < 3; ++i) {
        t->Tick();
        waits.push_back(t->SecondsUntilNextFrame());
    }
    // The first frame with nothing pending may still show what changed after the previous frame was drawn.
    EXPECT_EQ(waits[0], 0.0);
    EXPECT_TRUE(std::isinf(waits[1]));
    t->NoteIdle(1.0);
    t->Tick();
    EXPECT_EQ(t->SecondsUntilNextFrame(), 0.0) << "the frame after a wake is followed by one more";
    t->Tick();
    EXPECT_TRUE(std::isinf(t->SecondsUntilNextFrame()));
}

TEST(IdleRuleTime, ASleepCountsInRealAndGameTimeButNotInTheNextDelta)
{
    TestApp t;
    t->time().SetTimeScale(0.5f);
    t->Tick();
    const double real = t->time().realtimeSinceStartup();
    const double game = t->time().time();
    // The loop slept 3 s and then ran a normal frame.
    t->NoteIdle(3.0);
    t->Advance(3.0 + FRAME);
    t->Tick();
    const Time& time = t->time();
    EXPECT_NEAR(time.realtimeSinceStartup() - real, 3.0 + FRAME, 1e-9);
    EXPECT_NEAR(time.unscaledDeltaTime(), FRAME, 1e-6) << "nothing that moves by the delta jumps";
    EXPECT_NEAR(time.deltaTime(), FRAME * 0.5, 1e-6);
    EXPECT_NEAR(time.time() - game, (3.0 + FRAME) * 0.5, 1e-6) << "game time went on through the sleep";
    EXPECT_NEAR(time.gameTimeStep(), (3.0 + FRAME) * 0.5, 1e-6);
    t->Tick();
    EXPECT_NEAR(time.gameTimeStep(), FRAME * 0.5, 1e-6) << "the slept time counts once";
}

TEST(IdleRuleTime, AGameTimeWaitEndsWhenItWouldHaveWithFramesDrawn)
{
    TestApp t;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    double resumedAt = -1.0;
    host->StartRoutine([](double& at) -> Routine {
        co_await Seconds(1.0f);
        at = App::Current().time().realtimeSinceStartup();
    }(resumedAt));
    const double start = t->time().realtimeSinceStartup();
    double wait = 0.0;
    while (wait == 0.0 && resumedAt < 0.0) {
        t->Tick();
        wait = t->SecondsUntilNextFrame();
    }
    ASSERT_GT(wait, 0.0);
    ASSERT_LT(wait, 1.0);
    // Sleep exactly as long as the loop was told, then one frame.
    t->NoteIdle(wait);
    t->Advance(wait);
    t->Tick();
    EXPECT_NEAR(resumedAt - start, 1.0, 1e-4) << "woken on the frame the wait falls due in";
}

TEST(IdleRuleDispatcher, APostFromAnotherThreadCallsTheWakeHandler)
{
    TestApp t;
    int woken = 0;
    t->dispatcher().SetWakeHandler([&woken] { ++woken; });
    std::thread([&t] { t->dispatcher().Post([] {}); }).join();
    EXPECT_EQ(woken, 1);
    t->dispatcher().SetWakeHandler({});
    t->dispatcher().Post([] {});
    EXPECT_EQ(woken, 1) << "cleared";
    t->dispatcher().SetWakeHandler([&woken] { ++woken; });
    t->dispatcher().Shutdown();
    t->dispatcher().Post([] {});
    EXPECT_EQ(woken, 1) << "a refused post wakes nobody";
}

} // namespace
} // namespace engine::test

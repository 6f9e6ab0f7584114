// Routines: when they resume, which clock their waits use, how they stop, and routines awaiting routines.
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "Spy.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Steps a whole TestApp frame by frame and checks what coroutine routines did and in which order.
// A test starts routines on a component, advances frames, then compares the lines that routine
// bodies and Probe destructors left in a shared list. Coroutine lambdas that capture are kept in
// named locals, because the body reaches its captures through the closure object; others take
// parameters, which live in the coroutine frame.
struct Host : Component {};

// Writes "<name>.freed" when the coroutine frame holding it is destroyed: shows that a stopped routine's
// locals are released.
struct Probe {
    // Held by reference, so the journal must outlive each coroutine frame that has a Probe.
    Journal& journal;
    std::string name;
    ~Probe() { journal.Add(name + ".freed"); }
};

class Routines : public ::testing::Test {
protected:
    Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
    std::string At(const std::string& what) { return what + "@" + std::to_string(t->time().frameCount()); }

    // Declared before the app so that it is destroyed after it: a routine still suspended when a
    // test ends, such as the disabled host's endless one, can write its freed line while the app
    // is torn down.
    Journal j;
    TestApp t;
};

TEST_F(Routines, RunToTheFirstAwaitAtOnceThenOnceAFrame)
{
    Host* host = MakeHost();
    std::vector<std::string> seen;
    auto routine = [&]() -> Routine {
        seen.push_back(At("start"));
        co_await NextFrame();
        seen.push_back(At("resumed"));
        co_await NextFrame();
        seen.push_back(At("end"));
    };
    t.Frame();
    RoutineHandle h = host->StartRoutine(routine());
    EXPECT_THAT(seen, ElementsAre("start@1")) << "synchronous up to the first co_await";
    EXPECT_TRUE(h.IsRunning());
    // Frames 2, 3 and 4: the two awaits resume in 2 and 3, and the spare frame shows that an ended
    // routine adds nothing.
    t.Frames(3);
    EXPECT_THAT(seen, ElementsAre("start@1", "resumed@2", "end@3"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(t->routines().RunningCount(), 0u);

    RoutineHandle done = host->StartRoutine([]() -> Routine { co_return; }());
    EXPECT_FALSE(done.IsRunning()) << "a routine that never waits has ended when StartRoutine returns";
}

TEST_F(Routines, WaitsEndOnTheFrameTheirClockReachesTheTarget)
{
    enum class Clock { Game, Real };
    struct Case {
        const char* why;
        float timeScale;
        Clock clock;
        float seconds;
        int expectedFrame;   // 0: still waiting after 120 frames
    };
    // The expected frames follow from a step of 1/60 s: 0.5 s takes 0.5 * 60 = 30 frames; at time
    // scale 2 each frame adds 2/60 s of game time, so 15 are enough; 0.1 s of real time takes 6.
    const Case cases[] = {
        {"game time at normal speed", 1.0f, Clock::Game, 0.5f, 30},
        {"real time at normal speed", 1.0f, Clock::Real, 0.5f, 30},
        {"game time runs twice as fast", 2.0f, Clock::Game, 0.5f, 15},
        {"real time ignores the time scale", 2.0f, Clock::Real, 0.5f, 30},
        {"a time scale of 0 stops game time", 0.0f, Clock::Game, 0.1f, 0},
        {"a time scale of 0 does not stop real time", 0.0f, Clock::Real, 0.1f, 6},
        {"zero seconds still waits for the next frame", 1.0f, Clock::Game, 0.0f, 1},
    };
    for (const auto& c : cases) {
        // A new app for each case restarts the frame count at 0, so the frame of the resume equals
        // the number of frames waited, and 0 can stand for no resume.
        TestApp app;
        app->time().SetTimeScale(c.timeScale);
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        int resumedAt = 0;
        auto wait = [&]() -> Routine {
            if (c.clock == Clock::Game) co_await Seconds(c.seconds);
            else co_await RealSeconds(c.seconds);
            resumedAt = static_cast<int>(app->time().frameCount());
        };
        host->StartRoutine(wait());
        app.RunUntil([&] { return resumedAt != 0; }, 120);
        EXPECT_EQ(resumedAt, c.expectedFrame) << c.why;
    }
}

TEST_F(Routines, EndOfFrameResumesAfterRenderingBeforePresenting)
{
    Host* host = MakeHost();
    t->onRender.Subscribe([&] { j.Add(At("render")); }).Release();
    t->onPresent.Subscribe([&] { j.Add(At("present")); }).Release();
    auto routine = [&]() -> Routine {
        co_await EndOfFrame();
        j.Add(At("endOfFrame"));
        co_await EndOfFrame();   // awaited inside the phase: the next frame's end
        j.Add(At("endOfFrame"));
    };
    // Started before any frame has run, so the first wait ends in frame 1 and the second, begun
    // during that frame's phase, in frame 2.
    host->StartRoutine(routine());
    t.Frames(2);
    EXPECT_THAT(j.lines, ElementsAre("render@1", "endOfFrame@1", "present@1", "render@2", "endOfFrame@2", "present@2"));
}

TEST_F(Routines, ConditionsAreCheckedOnceAFrameFromTheNextFrame)
{
    Host* host = MakeHost();
    bool open = true;   // already true: Until still waits for the next frame
    int checks = 0;
    auto routine = [&]() -> Routine {
        // Counting the calls shows that the condition is not tested at the co_await itself, nor
        // again once it has returned true.
        co_await Until([&] { ++checks; return open; });
        j.Add(At("until"));
        open = false;
        co_await WaitWhile([&] { return !open; });
        j.Add(At("while"));
    };
    host->StartRoutine(routine());
    EXPECT_EQ(checks, 0);
    // Frame 1 checks Until and goes on; frames 2 and 3 find open still false, so WaitWhile keeps
    // waiting.
    t.Frames(3);
    EXPECT_THAT(j.lines, ElementsAre("until@1"));
    EXPECT_EQ(checks, 1);
    open = true;
    t.Frame();
    EXPECT_THAT(j.lines, ElementsAre("until@1", "while@4"));
}

TEST_F(Routines, StopWithTheirObjectDestroyedOrDeactivatedButNotDisabled)
{
    Host* destroyed = MakeHost("destroyed");
    Host* deactivated = MakeHost("deactivated");
    Host* disabled = MakeHost("disabled");
    auto forever = [](Journal& journal, std::string name) -> Routine {
        Probe probe{journal, name};
        for (;;) {
            co_await NextFrame();
            journal.Add(name + ".tick");
        }
    };
    RoutineHandle hDestroyed = destroyed->StartRoutine(forever(j, "destroyed"));
    RoutineHandle hDeactivated = deactivated->StartRoutine(forever(j, "deactivated"));
    RoutineHandle hDisabled = disabled->StartRoutine(forever(j, "disabled"));
    t.Frame();
    j.Clear();

    // Destroy takes effect during the next frame, while SetActive(false) frees its routine's frame
    // inside the call. That is why only one freed line is there before t.Frame().
    GameObject::Destroy(destroyed->gameObject());
    deactivated->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    EXPECT_THAT(j.lines, ElementsAre("deactivated.freed")) << "deactivation stops at once";
    t.Frame();
    EXPECT_THAT(j.lines, ElementsAre("deactivated.freed", "destroyed.freed", "disabled.tick"))
        << "a routine whose object is being destroyed is not resumed again";
    EXPECT_FALSE(hDestroyed.IsRunning());
    EXPECT_FALSE(hDeactivated.IsRunning());
    EXPECT_TRUE(hDisabled.IsRunning());

    deactivated->gameObject()->SetActive(true);
    t.Frame();
    EXPECT_TRUE(j.With("deactivated.tick").empty()) << "re-activation does not restart it";
}

TEST_F(Routines, StopByHandleFromOutsideAndFromInside)
{
    Host* host = MakeHost();
    auto counting = [](Journal& journal, std::string name) -> Routine {
        Probe probe{journal, name};
        for (;;) {
            co_await NextFrame();
            journal.Add(name + ".tick");
        }
    };
    RoutineHandle outside = host->StartRoutine(counting(j, "outside"));
    // Declared empty first because the routine needs its own handle, which exists only once
    // StartRoutine has returned. The co_await before self.Stop() keeps the order right: the body
    // gets there in the next frame, after the assignment.
    RoutineHandle self;
    auto stopsItself = [&]() -> Routine {
        Probe probe{j, "inside"};
        co_await NextFrame();
        self.Stop();
        j.Add("inside.afterStop");   // still runs: the routine ends at its next co_await
        co_await NextFrame();
        j.Add("inside.never");
    };
    self = host->StartRoutine(stopsItself());
    t.Frame();
    host->StopRoutine(outside);
    EXPECT_FALSE(outside.IsRunning());
    EXPECT_FALSE(self.IsRunning());
    t.Frames(2);
    EXPECT_THAT(j.lines, ElementsAre("outside.tick", "inside.afterStop", "inside.freed", "outside.freed"));

    j.Clear();
    RoutineHandle a = host->StartRoutine(counting(j, "a"));
    RoutineHandle b = host->StartRoutine(counting(j, "b"));
    // No frame runs between the starts and the check, so neither routine ticks and both coroutine
    // frames are destroyed inside this call, in the order they were started.
    host->StopAllRoutines();
    EXPECT_THAT(j.lines, ElementsAre("a.freed", "b.freed"));
    EXPECT_EQ(t->routines().RunningCount(), 0u);
}

TEST_F(Routines, AnInnerRoutineRunsAtOnceAndHandsBackInTheFrameItEnds)
{
    Host* host = MakeHost();
    auto inner = [&](int frames) -> Routine {
        j.Add(At("inner.start"));
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        j.Add(At("inner.end"));
    };
    auto outer = [&]() -> Routine {
        j.Add(At("outer.start"));
        // Begun in frame 1, inner(2) resumes in frames 2 and 3, and the outer body goes on in
        // frame 3 itself, not a frame later.
        co_await inner(2);
        j.Add(At("outer.after"));
        co_await inner(0);   // never waits: the outer one goes straight on
        j.Add(At("outer.end"));
    };
    t.Frame();
    host->StartRoutine(outer());
    t.Frames(3);
    EXPECT_THAT(j.lines, ElementsAre("outer.start@1", "inner.start@1", "inner.end@3", "outer.after@3",
                                     "inner.start@3", "inner.end@3", "outer.end@3"));
}

TEST_F(Routines, StoppingTheOuterRoutineStopsTheInnerOne)
{
    Host* host = MakeHost();
    auto inner = [](Journal& journal) -> Routine {
        Probe probe{journal, "inner"};
        // At 1/60 s a frame this would last 6000 frames, so within the two frames of this test
        // only the stop can end it.
        co_await Seconds(100.0f);
        journal.Add("inner.never");
    };
    auto outer = [&]() -> Routine {
        Probe probe{j, "outer"};
        co_await inner(j);
        j.Add("outer.never");
    };
    RoutineHandle h = host->StartRoutine(outer());
    t.Frame();
    h.Stop();
    t.Frame();
    EXPECT_THAT(j.lines, ElementsAre("inner.freed", "outer.freed")) << "innermost first, as a stack unwinds";
}

TEST_F(Routines, ExceptionsEndOnlyTheirRoutine)
{
    Host* host = MakeHost();
    // Used in two ways: started on its own, where nothing catches the exception, and awaited by
    // catching, where it passes through the co_await into the try block.
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("sprite missing");
    };
    auto catching = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error& e) {
            j.Add(std::string("caught ") + e.what());
        }
        // Placed after the handler because C++ does not allow co_await inside a catch block. It
        // also shows that a routine can wait again after catching.
        co_await NextFrame();
        j.Add("catching.end");
    };
    auto bystander = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) co_await NextFrame();
        j.Add("bystander.end");
    };
    RoutineHandle bad = host->StartRoutine(failing());
    host->StartRoutine(catching());
    host->StartRoutine(bystander());
    t.Frames(3);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Exception in a routine of host: sprite missing"));
    EXPECT_EQ(t.log().CountContaining("sprite missing"), 1u) << "the caught one is not logged";
    EXPECT_THAT(j.lines, ElementsAre("caught sprite missing", "catching.end", "bystander.end"));
}

TEST_F(Routines, ARoutineMayDestroyItsOwnComponentOnTheSpot)
{
    Host* host = MakeHost();
    GameObject* go = host->gameObject();
    auto selfDestruct = [](Journal& journal, GameObject* target) -> Routine {
        Probe probe{journal, "selfDestruct"};
        co_await NextFrame();
        // The coroutine frame has to outlive its owner here: the body still uses journal after the
        // call, and the frame is freed at the next co_await. After this, go and host dangle and
        // must not be used.
        GameObject::DestroyImmediate(target);   // frees the component that owns this routine
        journal.Add("after DestroyImmediate");
        co_await NextFrame();
        journal.Add("never");
    };
    RoutineHandle h = host->StartRoutine(selfDestruct(j, go));
    t.Frames(3);
    EXPECT_THAT(j.lines, ElementsAre("after DestroyImmediate", "selfDestruct.freed"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(t->routines().RunningCount(), 0u);
}

TEST_F(Routines, AConditionMayDestroyItsOwnObject)
{
    Host* host = MakeHost();
    GameObject* go = host->gameObject();
    auto waiting = [](Journal& journal, GameObject* target) -> Routine {
        Probe probe{journal, "waiting"};
        // The object goes while its own routine's condition is being evaluated. The true result
        // must then not resume the body, and the Probe line must appear exactly once.
        co_await Until([target] {
            GameObject::DestroyImmediate(target);
            return true;
        });
        journal.Add("never");
    };
    host->StartRoutine(waiting(j, go));
    t.Frames(2);
    EXPECT_THAT(j.lines, ElementsAre("waiting.freed"));
}

TEST_F(Routines, AnInactiveObjectStartsNothing)
{
    Host* host = MakeHost("sleepy");
    host->gameObject()->SetActive(false);
    bool ran = false;
    auto routine = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling routine() creates the coroutine without running its body, so ran stays false when
    // the start is refused.
    RoutineHandle h = host->StartRoutine(routine());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(ran);
    EXPECT_EQ(t.log().CountContaining("Routine not started: "), 1u);
    EXPECT_EQ(t.log().CountContaining("Host on sleepy is not active"), 1u);
}

} // namespace
} // namespace engine::test

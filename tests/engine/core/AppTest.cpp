// The per-run context: its clocks, focus and quit deliveries, slots and the order of its teardown.
#include "engine/core/App.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "Spy.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Walks one clock through four ticks; the expected real time is the running sum of all of them.
TEST(App, ManualClockAdvancesTheFixedStepOrWhatTheTestSays)
{
    TestApp t;
    Time& time = t->time();
    EXPECT_EQ(&App::Current(), &t.app());
    t->Tick();   // no Advance: the fixed step
    EXPECT_EQ(time.frameCount(), 1u);
    EXPECT_NEAR(time.realtimeSinceStartup(), 1.0 / 60.0, 1e-9);

    t->Advance(0.02);
    // Two advances before one tick add up: 0.02 + 0.03 gives a single frame of 0.05 s.
    t->Advance(0.03);   // accumulates
    t->Tick();
    EXPECT_NEAR(time.unscaledDeltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(time.realtimeSinceStartup(), 1.0 / 60.0 + 0.05, 1e-9);

    // Real time takes the full 2 s (1/60 + 0.05 + 2.0), while the frame's delta stops at MAX_DELTA
    // and game time moves by half of that, because of the 0.5 scale.
    t->Advance(2.0);   // a stall
    t->time().SetTimeScale(0.5f);
    const double gameBefore = time.time();
    t->Tick();
    EXPECT_NEAR(time.realtimeSinceStartup(), 1.0 / 60.0 + 2.05, 1e-9) << "real time is never clamped";
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), Time::MAX_DELTA);
    EXPECT_FLOAT_EQ(time.deltaTime(), Time::MAX_DELTA * 0.5f);
    EXPECT_NEAR(time.time() - gameBefore, Time::MAX_DELTA * 0.5, 1e-6);
    EXPECT_EQ(time.targetFrameRate(), 60);

    t->Advance(0.0);
    t->Tick();
    EXPECT_EQ(time.deltaTime(), 0.0f) << "an explicit zero is a zero-length frame, not a fixed step";
}

TEST(App, FocusAndQuitReachActiveComponentsAndSaveThePreferences)
{
    // Declared before the app and so destroyed after it: spies still write here while the app is
    // torn down.
    Journal j;
    TestApp t;
    MakeSpy(j, "on");
    Spy* off = MakeSpy(j, "off");
    // The two ways to be left out: "off" is a disabled component on an active object, "asleep"
    // sits on an inactive object. Neither may show up in the journal below.
    off->SetEnabled(false);
    MakeSpy(j, "asleep")->gameObject()->SetActive(false);
    std::vector<bool> raised;
    // Release keeps the subscription alive past this statement; the checks below rely on the
    // handler still being called.
    t->services().onFocusChanged.Subscribe([&](bool f) { raised.push_back(f); }).Release();
    const std::filesystem::path prefsFile = t->services().privateFolder() / "prefs.json";
    EXPECT_EQ(t->prefs().file(), prefsFile);
    t->prefs().SetInt("OPEN_COUNT", 3);
    // Drops whatever the spies wrote while they were being set up, so that the lists below hold
    // focus and quit events alone.
    j.Clear();

    t->SetFocus(true);   // already focused: nothing
    EXPECT_THAT(j.lines, IsEmpty());
    t->SetFocus(false);
    EXPECT_THAT(j.lines, ElementsAre("on.OnFocus(false)"));
    EXPECT_THAT(raised, ElementsAre(false));
    EXPECT_FALSE(t->hasFocus());
    auto saved = ReadFileToString(prefsFile);
    ASSERT_TRUE(saved.has_value()) << "saved when focus is lost";
    EXPECT_THAT(*saved, HasSubstr("OPEN_COUNT"));
    t->SetFocus(true);
    EXPECT_THAT(raised, ElementsAre(false, true));

    j.Clear();
    // Changed after the save on focus loss, so the 4 found in the file at the end can only come
    // from the shutdown.
    t->prefs().SetInt("OPEN_COUNT", 4);
    t->Quit();
    EXPECT_TRUE(t->quitRequested());
    EXPECT_THAT(j.lines, IsEmpty()) << "Quit only asks the loop to stop";
    t->Shutdown();
    // The second call must do nothing; a repeated quit delivery would add a line to the journal.
    t->Shutdown();
    EXPECT_THAT(j.lines, ElementsAre("on.OnApplicationQuit")) << "once, to active and enabled components";
    EXPECT_THAT(*ReadFileToString(prefsFile), HasSubstr("4"));
}

// A slot that records its own destruction and whether scene objects were still alive then.
struct Recorder {
    Journal* journal = nullptr;
    std::string name;
    // A declared destructor leaves Recorder without an implicit move constructor, so moving one
    // copies it: the source keeps its journal pointer and records its end as well. With a null
    // journal nothing is recorded.
    ~Recorder()
    {
        if (journal) journal->Add(name + ".destroyed(live spies: " + (GameObject::Find("spy") ? "yes" : "no") + ")");
    }
};
// Slots are looked up by type, so two empty derived types give two separate slots with the same
// recording behaviour.
struct FirstSlot : Recorder {};
struct SecondSlot : Recorder {};

// Checks the whole teardown sequence through one journal that the spy, the teardown event and both
// slots write to. Slots go last, so their destructors must find no scene object alive, and the
// slot made second goes first.
TEST(App, TeardownRunsQuitTeardownScenesThenSlotsInReverse)
{
    Journal j;
    {
        TestApp t;
        MakeSpy(j, "spy");
        // The fields are set on the slot in place, so no temporary is made whose destructor would
        // add a line.
        t->EmplaceSlot<FirstSlot>().journal = &j;
        t->FindSlot<FirstSlot>()->name = "first";
        SecondSlot& second = t->Slot<SecondSlot>();
        second.journal = &j;
        second.name = "second";
        t->onTeardown.Subscribe([&] { j.Add("onTeardown"); }).Release();
        j.Clear();
    }
    EXPECT_THAT(j.lines, ElementsAre("spy.OnApplicationQuit", "onTeardown", "spy.OnDisable", "spy.OnDestroy",
                                     "second.destroyed(live spies: no)", "first.destroyed(live spies: no)"));
    // Runs after the inner scope has destroyed the app, which must no longer be registered as the
    // current one.
    EXPECT_EQ(App::TryCurrent(), nullptr);
}

TEST(App, SlotsAreReplacedAndRemoved)
{
    Journal j;
    TestApp t;
    // The inner braces fill the Recorder base, the outer ones the slot itself.
    t->EmplaceSlot<FirstSlot>(FirstSlot{{&j, "old"}});
    t->EmplaceSlot<FirstSlot>(FirstSlot{{&j, "new"}});
    // The temporaries moved from also record; only the held ones matter here.
    j.Clear();
    EXPECT_EQ(t->FindSlot<FirstSlot>()->name, "new");
    t->RemoveSlot<FirstSlot>();
    EXPECT_EQ(t->FindSlot<FirstSlot>(), nullptr);
    // "old" ended when it was replaced, before the journal was cleared, so removal adds just this
    // line. No spy exists in this test, hence "no".
    EXPECT_THAT(j.lines, ElementsAre("new.destroyed(live spies: no)"));
    EXPECT_EQ(t->Slot<SecondSlot>().journal, nullptr) << "Slot default-constructs on first use";
}

TEST(App, WritesItsLogFileInThePrivateFolder)
{
    // Kept outside the scope so that the path can still be checked after the app is gone.
    std::filesystem::path logFile;
    {
        TestApp t(TestAppOptions{.logToFile = true});
        logFile = t->services().privateFolder() / "poppet.log";
        Log::Warning("Hello from frame {0}", 1);   // warnings are flushed at once
        t->Tick();
        auto text = ReadFileToString(logFile);
        ASSERT_TRUE(text.has_value());
        EXPECT_THAT(*text, HasSubstr("Hello from frame 1"));
        EXPECT_THAT(t.log().Texts(), ElementsAre("Hello from frame 1"));
    }
    EXPECT_FALSE(std::filesystem::exists(logFile)) << "the test's data folder is removed with it";
}

TEST(App, AThrowingFrameHookIsLoggedAndTheLoopGoesOn)
{
    TestApp t;
    int presented = 0;
    // Throws on every frame, in a hook that runs before onPresent; the count of presents shows
    // whether the frame was carried on.
    t->onRender.Subscribe([] { throw std::runtime_error("no texture"); }).Release();
    t->onPresent.Subscribe([&] { ++presented; }).Release();
    SceneManager::RegisterScene("AppTest.Empty", [](Scene&) {});
    t->scenes().onSceneLoaded.Subscribe([](Scene*, LoadSceneMode) { throw std::runtime_error("bad handler"); }).Release();
    EXPECT_NE(t.LoadSceneAndWait("AppTest.Empty"), nullptr);
    t.Frame();
    // One present comes from the frame that loaded the scene and one from Frame().
    EXPECT_EQ(presented, 2) << "the rest of each frame still ran";
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Exception in onRender: no texture"));
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Exception in onSceneLoaded: bad handler"));
    // The in-frame flag must be cleared even when a hook of that frame has thrown.
    EXPECT_FALSE(t->inFrame());
}

} // namespace
} // namespace engine::test

// The analytics facade: its gate before and after readiness, the one-time readiness error, waiting for the
// outcome, failed and faulted dependency checks, one instance per run, and the on-start component.
#include "game/analytics/FirebaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "game/analytics/LogFirebaseOnStart.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {
namespace {

using engine::LogLevel;
using engine::test::TestApp;
using Json = nlohmann::ordered_json;

// Neither message contains the other, so counting log lines by substring keeps the two apart. The
// first is the plain line that some reporting calls write when they drop something; the second is
// the error about an undecided outcome.
constexpr const char* NOT_READY = "Firebase not ready";
constexpr const char* READY_NOT_SET = "Firebase ready hasn't been set. Check if a firebase instance existed.";

sdk::AnalyticsSdk& Sdk() { return sdk::AnalyticsSdk::Get(); }

// Starts the facade with the SDK's check answering `outcome` at once, and runs frames until it has.
void StartAndWait(TestApp& t, sdk::AnalyticsDependencyStatus outcome = sdk::AnalyticsDependencyStatus::Available)
{
    // Settings go in before the instance is created, because creating it is what sets the check
    // going. Changing them afterwards could be too late for the answer.
    Sdk().settings.latencySeconds = 0.0;
    Sdk().settings.outcome = outcome;
    ASSERT_NE(FirebaseManager::CreateInstance(), nullptr);
    // The wait ends on a known outcome, which may also be a failed one. A failed ASSERT leaves
    // only this helper and the calling test runs on, so a test that depends on readiness asserts
    // FirebaseReady() itself.
    ASSERT_TRUE(t.RunUntil([] { return FirebaseManager::IsOutcomeKnown(); }));
}

// Every reporting call, what it records when ready, and whether it writes "Firebase not ready" when not.
struct Call {
    const char* name;
    std::function<void()> call;
    // The flag differs between overloads of the same method: the string and parameter-list forms
    // of LogEvent write the line, the integer and double forms drop their event without it.
    bool logsNotReady;
    // An ordered_json object keeps insertion order and compares by it, so the keys here must stand
    // in the order in which the SDK records them.
    Json record;   // without its time stamp
};

std::vector<Call> AllCalls()
{
    // Empty parameters are spelled Json::object() because bare braces would make a null.
    // LogGameEvent sends a fixed event name and turns its two arguments into one parameter, so
    // "step" and "tutorial_done" end up inside params.
    return {
        {"LogEvent(name)", [] { FirebaseManager::LogEvent("Showroom_Open"); }, true,
         {{"type", "event"}, {"name", "Showroom_Open"}, {"params", Json::object()}}},
        {"LogEvent string", [] { FirebaseManager::LogEvent("Pick", "colour", "pink"); }, true,
         {{"type", "event"}, {"name", "Pick"}, {"params", {{"colour", "pink"}}}}},
        {"LogEvent int", [] { FirebaseManager::LogEvent("Pick", "id", 42); }, false,
         {{"type", "event"}, {"name", "Pick"}, {"params", {{"id", 42}}}}},
        {"LogEvent double", [] { FirebaseManager::LogEvent("Pick", "hue", 0.5); }, false,
         {{"type", "event"}, {"name", "Pick"}, {"params", {{"hue", 0.5}}}}},
        {"LogEvent parameters", [] { FirebaseManager::LogEvent("Save", {{"doll", 3}, {"name", "Rosie"}, {"t", 1.5}}); },
         true, {{"type", "event"}, {"name", "Save"}, {"params", {{"doll", 3}, {"name", "Rosie"}, {"t", 1.5}}}}},
        {"LogGameEvent", [] { FirebaseManager::LogGameEvent("step", "tutorial_done"); }, true,
         {{"type", "event"}, {"name", "game_event_release"}, {"params", {{"step", "tutorial_done"}}}}},
        {"LogScreenView", [] { FirebaseManager::LogScreenView("DressRoom", "Main"); }, true,
         {{"type", "screen_view"}, {"screen_name", "DressRoom"}, {"screen_class", "Main"}}},
        {"SetUserProperties", [] { FirebaseManager::SetUserProperties("Category1", "7"); }, false,
         {{"type", "user_property"}, {"name", "Category1"}, {"value", "7"}}},
        {"SetCustomKey", [] { FirebaseManager::SetCustomKey("screen", "Shop"); }, false,
         {{"type", "crash_key"}, {"key", "screen"}, {"value", "Shop"}}},
        {"LogCrashlytics", [] { FirebaseManager::LogCrashlytics("opened shop"); }, false,
         {{"type", "crash_log"}, {"message", "opened shop"}}},
        {"LogException", [] { FirebaseManager::LogException(std::runtime_error("lost atlas")); }, false,
         {{"type", "non_fatal"}, {"exception", "std::runtime_error"}, {"message", "lost atlas"}}},
    };
}

TEST(FirebaseManager, BeforeTheOutcomeEveryCallIsDroppedAndTheReadinessErrorIsLoggedOnce)
{
    TestApp t;   // no FirebaseManager at all: the outcome is never decided
    size_t notReadyLines = 0;
    for (const Call& c : AllCalls()) {
        c.call();
        if (c.logsNotReady) ++notReadyLines;
        // Comparing the running total after each call pins a missing or extra line to the call
        // that caused it. The total goes 1, 2, stays at 2 for the integer and double forms, then
        // 3, 4, 5, and stays at 5 for the last four calls.
        EXPECT_EQ(t.log().CountContaining(NOT_READY), notReadyLines) << c.name;
    }
    // Eleven calls were dropped, yet the error appears once: it is reported per run, not per call.
    EXPECT_EQ(t.log().CountContaining(READY_NOT_SET), 1u);
    EXPECT_TRUE(t.log().Has(LogLevel::Error, READY_NOT_SET));
    EXPECT_TRUE(t.log().Has(LogLevel::Info, NOT_READY));
    EXPECT_TRUE(Sdk().recent().empty()) << "dropped, not queued";
    EXPECT_FALSE(FirebaseManager::FirebaseReady());
}

TEST(FirebaseManager, TheIntegerFormAloneLogsOnlyTheReadinessError)
{
    TestApp t;
    FirebaseManager::LogEvent("Pick", "id", 1);
    // The whole log is compared, so a "Firebase not ready" line would fail here. It also shows
    // that a call which is silent about being dropped can still be the one that raises the
    // readiness error.
    EXPECT_EQ(t.log().Texts(), std::vector<std::string>{READY_NOT_SET});
}

TEST(FirebaseManager, OnceReadyEveryCallReachesTheSdkUnchanged)
{
    TestApp t;
    StartAndWait(t);
    ASSERT_TRUE(FirebaseManager::FirebaseReady());
    ASSERT_NE(FirebaseManager::app(), nullptr);
    for (const Call& c : AllCalls()) {
        c.call();
        // This has to be an ASSERT, since back() on an empty list is undefined.
        ASSERT_FALSE(Sdk().recent().empty()) << c.name;
        Json got = Sdk().recent().back();
        // The time stamp changes from run to run; the remaining fields must match exactly.
        got.erase("time");
        EXPECT_EQ(got, c.record) << c.name;
    }
    // The loop looks at the newest record only. Equal totals add that no call recorded twice.
    EXPECT_EQ(Sdk().recent().size(), AllCalls().size());
    EXPECT_EQ(t.log().CountContaining(NOT_READY), 0u);
    EXPECT_EQ(t.log().CountContaining(READY_NOT_SET), 0u);
}

TEST(FirebaseManager, WaitingCallbacksRunOnceInOrderWhenTheOutcomeArrives)
{
    TestApp t;
    Sdk().settings.latencySeconds = 0.0;
    // Even with no latency the check now stays open until ReleaseHeldCheck, which gives the test
    // time to register its callbacks before the answer.
    Sdk().settings.holdUntilReleased = true;
    FirebaseManager::CreateInstance();
    std::vector<std::pair<std::string, bool>> calls;
    // The name is captured by value because the inner callback outlives this call; the list is
    // captured by reference so that all callbacks append to the same one.
    auto record = [&calls](std::string who) {
        return [&calls, who](engine::Object* sender, bool ready) {
            EXPECT_EQ(sender, nullptr);
            calls.emplace_back(who, ready);
        };
    };
    FirebaseManager::CheckWaitForReady(record("first"));
    // Subscribing directly joins the same list that CheckWaitForReady uses, which is why "direct"
    // is expected between "first" and "second". The callback must stay subscribed after Release.
    FirebaseManager::handleOnReady().Subscribe(record("direct")).Release();
    FirebaseManager::CheckWaitForReady(record("second"));
    t.Frames(5);
    EXPECT_TRUE(calls.empty()) << "nobody is called before the answer";
    EXPECT_FALSE(FirebaseManager::IsOutcomeKnown());

    Sdk().ReleaseHeldCheck();
    // The answer comes from a worker, so real time is waited for first. After that the outcome
    // still needs the frames run below to reach the callbacks.
    ASSERT_TRUE(Sdk().WaitForAnswers(TestApp::DEFAULT_WALL_WAIT)) << "the worker never answered";
    ASSERT_TRUE(t.RunUntil([&] { return !calls.empty(); }, 2));
    using P = std::pair<std::string, bool>;
    EXPECT_EQ(calls, (std::vector<P>{{"first", true}, {"direct", true}, {"second", true}}));

    // Afterwards: called at once, before CheckWaitForReady returns, and not kept.
    calls.clear();
    FirebaseManager::CheckWaitForReady(record("late"));
    EXPECT_EQ(calls, (std::vector<P>{{"late", true}}));
    // A direct subscription made after the outcome is never called. Code that may come late has to
    // use CheckWaitForReady, which answers at once.
    FirebaseManager::handleOnReady().Subscribe(record("too late")).Release();
    t.Frames(5);
    EXPECT_EQ(calls, (std::vector<P>{{"late", true}})) << "the list is called once, never again";
    EXPECT_EQ(Sdk().checkCount(), 1);
}

TEST(FirebaseManager, AFailedDependencyCheckAnswersFalseAndDropsEverything)
{
    TestApp t;
    std::vector<bool> answers;
    // Registering works before any instance exists, so callers need not care which comes first.
    FirebaseManager::CheckWaitForReady([&](engine::Object*, bool ready) { answers.push_back(ready); });
    StartAndWait(t, sdk::AnalyticsDependencyStatus::UnavailableMissing);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(FirebaseManager::FirebaseReady());
    EXPECT_EQ(FirebaseManager::app(), nullptr);

    FirebaseManager::LogEvent("Showroom_Open");
    FirebaseManager::SetUserProperties("a", "b");
    // Two calls were dropped but one line is expected, because SetUserProperties is among the
    // calls that do not write it.
    EXPECT_EQ(t.log().CountContaining(NOT_READY), 1u);
    EXPECT_EQ(t.log().CountContaining(READY_NOT_SET), 0u) << "the outcome is decided: false";
    EXPECT_TRUE(Sdk().recent().empty());
    FirebaseManager::CheckWaitForReady([&](engine::Object*, bool ready) { answers.push_back(ready); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

// A check that answers "unavailable" decides the outcome as false, while a check that throws
// decides nothing: waiting callbacks stay uncalled and reporting calls behave as if no check had
// run.
TEST(FirebaseManager, ACheckThatThrowsLeavesTheOutcomeUndecided)
{
    TestApp t;
    Sdk().settings.latencySeconds = 0.0;
    Sdk().settings.fails = true;
    bool called = false;
    FirebaseManager::CheckWaitForReady([&](engine::Object*, bool) { called = true; });
    FirebaseManager::CreateInstance();
    // The log line is what the test waits for, as IsOutcomeKnown() does not become true here.
    ASSERT_TRUE(t.RunUntil([&] { return t.log().CountContaining("Analytics dependency check failed") > 0; }));
    t.Frames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(FirebaseManager::IsOutcomeKnown());
    FirebaseManager::LogEvent("x");
    EXPECT_TRUE(t.log().Has(LogLevel::Error, READY_NOT_SET));
}

TEST(FirebaseManager, ASecondComponentRemovesItsOwnObjectAndTheCheckRunsOnce)
{
    TestApp t;
    Sdk().settings.neverAnswers = true;
    engine::GameObject* first = engine::GameObject::Create("First");
    auto* kept = first->AddComponent<FirebaseManager>();
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->AddComponent<FirebaseManager>();
    // The raw pointer would dangle once the object is destroyed; the ObjRef turns false instead
    // and can be tested.
    engine::ObjRef<engine::GameObject> secondRef(second);
    t.Frames(2);
    EXPECT_FALSE(secondRef) << "the second object destroyed itself";
    EXPECT_EQ(FirebaseManager::instance(), kept);
    EXPECT_EQ(FirebaseManager::CreateInstance(), kept);
    EXPECT_EQ(kept->gameObject()->scene(), &t->scenes().PersistentScene()) << "survives scene loads";
    // With neverAnswers set the count shows checks started, not finished: the second component
    // must not begin one of its own.
    EXPECT_EQ(Sdk().checkCount(), 1);
}

TEST(LogFirebaseOnStart, SendsItsEventOrScreenViewBeforeTheFirstFrame)
{
    struct Case { const char* why; bool screen; const char* name; Json record; };
    const Case cases[] = {
        {"left at its defaults it sends the event Unset", false, nullptr,
         {{"type", "event"}, {"name", "Unset"}, {"params", Json::object()}}},
        {"a screen view always has the class Main", true, "Showroom",
         {{"type", "screen_view"}, {"screen_name", "Showroom"}, {"screen_class", "Main"}}},
    };
    for (const auto& c : cases) {
        TestApp t;
        // Readiness comes before the component is created, because an event sent earlier would be
        // dropped rather than queued.
        StartAndWait(t);
        auto* component = engine::GameObject::Create("Reporter")->AddComponent<LogFirebaseOnStart>();
        if (c.screen) component->m_Type = LogFirebaseOnStart::Type::ScreenName;
        if (c.name) component->eventName = c.name;
        // Adding the component sends nothing yet, which is what lets the fields be set after
        // AddComponent. The two frames that follow must yield exactly one record.
        EXPECT_TRUE(Sdk().recent().empty()) << c.why;
        t.Frames(2);
        ASSERT_EQ(Sdk().recent().size(), 1u) << c.why;
        Json got = Sdk().recent().back();
        got.erase("time");
        EXPECT_EQ(got, c.record) << c.why;
    }
}

} // namespace
} // namespace game

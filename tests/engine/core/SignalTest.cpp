// Multicast callbacks that may change their own list while it is raised, and subscriptions that end with
// their connection or their owner.
#include "engine/core/Signal.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Raising with no subscribers must be harmless, and so must ending a default-made Connection that
// never belonged to a signal.
TEST(Signal, RaisingWithNobodyListeningDoesNothing)
{
    Signal<int> s;
    s.Raise(3);
    EXPECT_TRUE(s.Empty());
    Connection none;
    EXPECT_FALSE(none.Connected());
    none.Disconnect();
}

TEST(Signal, CallsInSubscriptionOrderWithTheValues)
{
    Event<std::string> e;
    std::vector<std::string> calls;
    Connections c;
    // An Event passes its sender ahead of the value; here Raise gives nullptr, so the first
    // callback adds ":null". The connections go into one holder because a dropped Connection ends
    // its subscription.
    c += e.Subscribe([&](Object* from, std::string v) { calls.push_back("a:" + v + (from ? "" : ":null")); });
    c += e.Subscribe([&](Object*, std::string v) { calls.push_back("b:" + v); });
    e.Raise(nullptr, "x");
    EXPECT_THAT(calls, ElementsAre("a:x:null", "b:x"));
    EXPECT_EQ(e.Count(), 2u);
    c.Clear();
    EXPECT_TRUE(e.Empty());
}

TEST(Signal, CallbacksChangeTheListWhileItIsRaised)
{
    Signal<> s;
    std::vector<std::string> calls;
    // Declared ahead of the callbacks that capture them by reference. The second callback reads
    // `later` only when raised, and by then it has been assigned.
    Connection self, remover, later;
    std::vector<Connection> added;
    self = s.Subscribe([&] {
        calls.push_back("once");
        self.Disconnect();   // itself, while being called
    });
    remover = s.Subscribe([&] {
        calls.push_back("remover");
        later.Disconnect();  // one that has not been called yet this raise
        // The new connection has to be kept: as a discarded temporary it would end the
        // subscription at once, and "added" would never be heard.
        added.push_back(s.Subscribe([&] { calls.push_back("added"); }));
    });
    later = s.Subscribe([&] { calls.push_back("later"); });

    s.Raise();
    EXPECT_THAT(calls, ElementsAre("once", "remover")) << "removed during a raise: not called; added: next time";
    calls.clear();
    // The second callback runs again and subscribes one more, but "added" appears once: only the
    // subscription made in the first raise is called, the newest waits for the next.
    s.Raise();
    EXPECT_THAT(calls, ElementsAre("remover", "added"));
    // Clear ends subscriptions even though `remover` and `added` still hold their connections.
    s.Clear();
    calls.clear();
    s.Raise();
    EXPECT_TRUE(calls.empty());
}

// Each case: three subscribers a, b, c (in that order); `during` runs inside b's first call. The calls of
// the first and the second raise are compared.
TEST(Signal, ReentrantChangesTakeEffectAsStated)
{
    // A fresh one per case, so no subscription or count leaks into the next. The callbacks refer
    // to it, so it is never copied or moved.
    struct World {
        Signal<> signal;
        std::vector<std::string> calls;
        Connection a, b, c;
        std::vector<Connection> extra;
        int depth = 0;
    };
    struct Case {
        const char* name;
        std::function<void(World&)> during;
        std::vector<std::string> first, second;
    };
    const std::vector<Case> cases = {
        {"nothing", [](World&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"ends itself", [](World& w) { w.b.Disconnect(); }, {"a", "b", "c"}, {"a", "c"}},
        {"ends an earlier one", [](World& w) { w.a.Disconnect(); }, {"a", "b", "c"}, {"b", "c"}},
        {"ends a later one", [](World& w) { w.c.Disconnect(); }, {"a", "b"}, {"a", "b"}},
        {"moves a later one away and drops it",
         [](World& w) { Connection gone = std::move(w.c); }, {"a", "b"}, {"a", "b"}},
        {"adds one", [](World& w) { w.extra.push_back(w.signal.Subscribe([&w] { w.calls.push_back("new"); })); },
         {"a", "b", "c"}, {"a", "b", "c", "new"}},
        {"clears the signal", [](World& w) { w.signal.Clear(); }, {"a", "b"}, {}},
        {"raises again (once)",
         [](World& w) {
             // `depth` stops endless recursion. The outer raise calls a and b, b raises again
             // giving a, b, c (depth is now 1, so no third raise), then the outer raise goes on to
             // c: a, b, a, b, c, c.
             if (w.depth++ == 0) w.signal.Raise();
         },
         {"a", "b", "a", "b", "c", "c"}, {"a", "b", "c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        World w;
        bool first = true;
        w.a = w.signal.Subscribe([&] { w.calls.push_back("a"); });
        w.b = w.signal.Subscribe([&] {
            w.calls.push_back("b");
            // `first` stays true through the whole first raise, nested ones included, and is
            // cleared before the second, which therefore shows only what the change left behind.
            if (first) k.during(w);
        });
        w.c = w.signal.Subscribe([&] { w.calls.push_back("c"); });
        w.signal.Raise();
        first = false;
        EXPECT_THAT(w.calls, ElementsAreArray(k.first));
        w.calls.clear();
        w.signal.Raise();
        EXPECT_THAT(w.calls, ElementsAreArray(k.second));
    }
}

TEST(Signal, AConnectionEndsItsSubscriptionWhenItGoes)
{
    Signal<int> s;
    int sum = 0;
    {
        Connection c = s.Subscribe([&](int v) { sum += v; });
        EXPECT_TRUE(c.Connected());
        s.Raise(1);
        // The move hands the subscription over: `c` reads as not connected, yet the raise of 2 is
        // still heard. `moved` then ends it with the block, so the 4 is missed and the sum stays 1
        // + 2 = 3.
        Connection moved = std::move(c);
        EXPECT_FALSE(c.Connected());
        s.Raise(2);
    }
    s.Raise(4);
    EXPECT_EQ(sum, 3);
    EXPECT_TRUE(s.Empty());

    Connection kept = s.Subscribe([&](int v) { sum += 10 * v; });
    // Only the new callback hears the next raise: 3 + 100 = 103. Had the first survived, the sum
    // would be 113.
    kept = s.Subscribe([&](int v) { sum += 100 * v; });   // reassigning ends the first
    s.Raise(1);
    EXPECT_EQ(sum, 103);

    // Without Release the temporary Connection would end the subscription at the end of this
    // statement. After `kept` is disconnected, only this callback adds to the sum: 103 + 1000 =
    // 1103.
    s.Subscribe([&](int v) { sum += 1000 * v; }).Release();   // lasts as long as the signal
    kept.Disconnect();
    s.Raise(1);
    EXPECT_EQ(sum, 1103);

    // An optional lets the signal be destroyed before its connection, the reverse of the usual
    // scope order.
    std::optional<Signal<>> shortLived;
    shortLived.emplace();
    Connection outlives = shortLived->Subscribe([] {});
    shortLived.reset();
    EXPECT_FALSE(outlives.Connected());
    outlives.Disconnect();   // its signal has gone: nothing to end
}

struct Listener : Component {
    std::vector<int> heard;
    void Hear(int v) { heard.push_back(v); }
};

struct Plain {
    int heard = 0;
    void Hear(int v) { heard += v; }
};

TEST(Signal, AnOwnersSubscriptionsEndWithIt)
{
    test::TestApp t;
    Signal<int> s;
    GameObject* go = GameObject::Create("listener");
    auto* listener = go->AddComponent<Listener>();
    int calls = 0;
    // Released because the owner, not a connection, ends these two. The first calls a method on
    // the owner, the second a plain callback that merely names it as owner.
    s.Subscribe(listener, &Listener::Hear).Release();
    s.Subscribe(listener, [&](int) { ++calls; }).Release();
    s.Raise(1);
    EXPECT_THAT(listener->heard, ElementsAre(1));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.Count(), 2u);

    GameObject::Destroy(go);
    s.Raise(2);
    EXPECT_THAT(listener->heard, ElementsAre(1, 2)) << "a destroy request takes effect at the end of the frame";
    t.Frame();
    EXPECT_EQ(s.Count(), 0u) << "skipped once the owner's id is gone";
    s.Raise(3);
    // Still 2, from the raises of 1 and 2. The counter is checked here, not `heard`, because the
    // listener went with its object.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(s.Empty());

    Plain plain;   // not an engine object: its connection is what ends it
    {
        // Declared after `plain` and in an inner block, so the subscription ends while the object
        // is still there: 5 is heard, 7 is not.
        Connection c = s.Subscribe(&plain, &Plain::Hear);
        s.Raise(5);
    }
    s.Raise(7);
    EXPECT_EQ(plain.heard, 5);
}

enum class Step { First, Second, Third };

// Stages run in the order of the enum, and subscribers within one stage in the order they
// subscribed, so "first again" follows "first" although it was added last.
TEST(StagedSignal, RunsStageByStageWhateverTheSubscriptionOrder)
{
    test::TestApp t;
    StagedSignal<Step> s;
    std::vector<std::string> calls;
    Connections c;
    c += s.Subscribe(Step::Third, [&] { calls.push_back("third"); });
    c += s.Subscribe(Step::First, [&] { calls.push_back("first"); });
    GameObject* go = GameObject::Create("listener");
    auto* listener = go->AddComponent<Listener>();
    s.Subscribe(Step::Second, listener, [&] { calls.push_back("second (owned)"); }).Release();
    c += s.Subscribe(Step::First, [&] { calls.push_back("first again"); });
    s.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "first again", "second (owned)", "third"));

    // Takes effect without a frame, so the very next raise already leaves out the owned callback,
    // whose connection was released.
    GameObject::DestroyImmediate(go);
    calls.clear();
    s.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "first again", "third"));
}

} // namespace
} // namespace engine

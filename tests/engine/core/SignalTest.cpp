// Multicast callbacks that may change their own list while it is raised.
#include "engine/core/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(Signal, RaisingWithNobodyListeningDoesNothing)
{
    Signal<int> s;
    s.Raise(3);
    EXPECT_TRUE(s.Empty());
    // An id that was not handed out is reported with false and does no harm.
    EXPECT_FALSE(s.Unsubscribe(42));
}

TEST(Signal, CallsInSubscriptionOrderWithTheValues)
{
    Event<std::string> e;
    std::vector<std::string> calls;
    int sender = 0;
    // An Event passes its sender ahead of the value, and the sender may be null.
    e.Subscribe([&](Object* from, std::string v) { calls.push_back("a:" + v + (from ? "" : ":null")); });
    e.Subscribe([&](Object*, std::string v) { calls.push_back("b:" + v); });
    e.Raise(nullptr, "x");
    EXPECT_THAT(calls, ElementsAre("a:x:null", "b:x"));
    EXPECT_EQ(e.Count(), 2u);
    (void)sender;
}

TEST(Signal, CallbacksChangeTheListWhileItIsRaised)
{
    Signal<> s;
    std::vector<std::string> calls;
    SubscriptionId self = 0, later = 0;
    // The id is known only once Subscribe has returned, so the callback captures the variable by
    // reference and reads it when raised.
    self = s.Subscribe([&] {
        calls.push_back("once");
        EXPECT_TRUE(s.Unsubscribe(self));   // itself, while being called
    });
    s.Subscribe([&] {
        calls.push_back("remover");
        s.Unsubscribe(later);               // one that has not been called yet this raise
        s.Subscribe([&] { calls.push_back("added"); });
    });
    later = s.Subscribe([&] { calls.push_back("later"); });

    s.Raise();
    EXPECT_THAT(calls, ElementsAre("once", "remover")) << "removed during a raise: not called; added: next time";
    calls.clear();
    s.Raise();
    // The second raise calls the listener added during the first. It also runs the remover again,
    // which subscribes another "added", but that one would have to wait for a third raise.
    EXPECT_THAT(calls, ElementsAre("remover", "added"));
    s.Clear();
    calls.clear();
    s.Raise();
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace engine

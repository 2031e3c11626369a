/*
 * Checks that an event's listener list can change while the event is being raised, and that the
 * random generator repeats itself for a seed and keeps to its ranges. Listeners can be removed by
 * their token or by their owner's address.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(EventTest, SubscribersMayChangeWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    // The owners serve as keys: their addresses matter, their values are not read.
    int ownerA = 0;
    int ownerB = 0;
    Event<int>::Token lateToken = 0;
    event.Subscribe(&ownerA, [&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.UnsubscribeOwner(&ownerB);  // removed before its turn: not called
        lateToken = event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    event.Subscribe(&ownerB, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));

    calls.clear();
    // The first listener has to go before the next raise, or it would subscribe a second late
    // listener and the result would no longer be a single "late2".
    event.UnsubscribeOwner(&ownerA);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
    event.Unsubscribe(lateToken);
    event.Raise(3);
    EXPECT_EQ(event.listenerCount(), 0u);

    Event<> empty;
    empty.Raise();  // nobody listening: nothing happens
}

TEST(EventTest, ListenerRemovingItselfDuringRaise) {
    Event<> event;
    int calls = 0;
    // Declared ahead of the subscription because the lambda captures it by reference and reads it
    // when called, after the assignment.
    Event<>::Token token = 0;
    token = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(token);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(RandomTest, RangesAndSeeds) {
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);

    bool sawZero = false;
    bool sawTwo = false;
    for (int i = 0; i < 2000; ++i) {
        // Integer ranges leave out the upper bound: 0, 1 and 2 may come, 3 may not. The float
        // range may return its upper bound.
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawZero |= v == 0;
        sawTwo |= v == 2;
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawZero && sawTwo);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine

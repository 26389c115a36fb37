#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/Event.h"

using engine::Event;
using engine::EventToken;

TEST(EventTest, RaisingAnEmptyEventIsFine) {
    Event<int> e;
    e.Raise(1);
    EXPECT_TRUE(e.Empty());
}

TEST(EventTest, HandlersAddedOrRemovedWhileRaisingDoNotDisturbThatRaise) {
    Event<> e;
    std::vector<int> calls;
    EventToken second = 0;
    e.Add([&] {
        calls.push_back(1);
        e.Remove(second);            // removing a later handler mid-raise...
        e.Add([&] { calls.push_back(9); });  // ...and adding a new one
    });
    second = e.Add([&] { calls.push_back(2); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));  // the raise saw the list as it was
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 9}));
}

TEST(EventTest, RemoveByTokenLeavesOthers) {
    Event<int> e;
    int sum = 0;
    const EventToken a = e.Add([&](int v) { sum += v; });
    e.Add([&](int v) { sum += 10 * v; });
    e.Remove(a);
    e.Remove(a);
    e.Remove(0);
    e.Raise(2);
    EXPECT_EQ(sum, 20);
}

TEST(EventTest, SubscriptionsFromManyThreadsAreNeverLost) {
    Event<> e;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) e.Add([] {});
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(e.Count(), 1600u);
}

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
        e.Remove(second);                    // removing a later handler mid-raise...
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

TEST(SubscriptionTest, EndsOnDestructionResetAndMoveAssign) {
    Event<int> e;
    std::vector<std::string> heard;
    const auto hear = [&](std::string who) {
        return [&heard, who](int v) { heard.push_back(who + std::to_string(v)); };
    };
    engine::Subscription reset = e.Connect(hear("reset"));
    engine::Subscription assigned = e.Connect(hear("old"));
    engine::Subscription moved = e.Connect(hear("moved"));
    {
        engine::Subscription scoped = e.Connect(hear("scoped"));
        e.Raise(1);
    }
    reset.Reset();
    assigned = e.Connect(hear("new"));              // the old handler ends here...
    engine::Subscription taken = std::move(moved);  // ...a move hands the handler on
    e.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"reset1", "old1", "moved1", "scoped1", "moved2", "new2"}));
    EXPECT_FALSE(reset);
    EXPECT_FALSE(moved);
    EXPECT_TRUE(taken);
    EXPECT_EQ(e.Count(), 2u);
}

TEST(SubscriptionTest, OutlivingItsEventIsSafe) {
    engine::Subscription sub;
    {
        Event<> e;
        sub = e.Connect([] {});
        EXPECT_EQ(e.Count(), 1u);
    }
    EXPECT_TRUE(sub);
    sub.Reset();  // the event is gone: nothing to remove, nothing touched
    EXPECT_FALSE(sub);
    auto owner = std::make_unique<Event<int>>();
    engine::Subscription dropped = owner->Connect([](int) {});
    owner.reset();
}  // `dropped` ends after its event under the sanitizer's eye

TEST(SubscriptionTest, DroppedInsideARaise) {
    // A handler that ends a later handler's subscription (its owner is going away) keeps that
    // handler from being called, even in this raise; ending its own subscription keeps the running
    // handler and what it captured alive until it returns.
    Event<> e;
    std::vector<std::string> calls;
    engine::Subscription later;
    engine::Subscription self;
    auto captured = std::make_shared<std::string>("self");
    engine::Subscription first = e.Connect([&] {
        calls.push_back("first");
        later.Reset();
    });
    self = e.Connect([&, captured] {
        self.Reset();
        calls.push_back(*captured);
    });
    later = e.Connect([&] { calls.push_back("later"); });
    captured.reset();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(SubscriptionTest, ConnectingAndEndingFromManyThreadsIsNeverLost) {
    Event<> e;
    int calls = 0;
    engine::Subscription kept = e.Connect([&] { ++calls; });
    std::vector<std::vector<engine::Subscription>> held(8);
    std::vector<std::thread> threads;
    for (auto& mine : held)
        threads.emplace_back([&e, &mine] {
            for (int i = 0; i < 200; ++i) mine.push_back(e.Connect([] {}));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(e.Count(), 1601u);
    threads.clear();
    for (auto& mine : held) threads.emplace_back([&mine] { mine.clear(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(e.Count(), 1u);
    e.Raise();
    EXPECT_EQ(calls, 1);
}

/*
 * Checks the conversion of web dates to seconds since 1970 and the server clock built on it. A
 * date handed to UpdateOnlineTimestamp fixes the server time at that moment, and the real-time
 * clock then carries it forward; before the first valid date the getters return false and write
 * zero. The component can be created directly or queued for the framework root, which then puts it
 * on a named child.
 */
#include "framework/Runtime/OnlineTimeManagement.h"

#include <gtest/gtest.h>

#include "tests/framework/Runtime/FrameworkRootFixture.h"

namespace {

using Kelvane::Base::Runtime::OnlineTimeManagement;

TEST(OnlineTimeManagement, ParsesWebDatesInGmt) {
    const std::pair<const char*, double> valid[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
        {"Tue, 19 Jan 2038 03:14:08 GMT", 2147483648.0},
    };
    // The last date is 2^31 seconds, one more than a signed 32-bit integer can hold, so the result
    // has to be wider than that.
    for (const auto& [text, seconds] : valid) {
        double parsed = -1;
        EXPECT_TRUE(OnlineTimeManagement::ParseWebDate(text, parsed)) << text;
        EXPECT_EQ(parsed, seconds) << text;
    }
    // In turn: a weekday that doesn't match the date, 29 February in a common year, an unknown
    // month, no zone, trailing text, hour 24, empty text and a plain word.
    for (const char* text : {"Mon, 06 Nov 1994 08:49:37 GMT", "Sat, 29 Feb 2025 00:00:00 GMT",
                             "Sun, 06 Foo 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37",
                             "Sun, 06 Nov 1994 08:49:37 GMT extra", "Sun, 06 Nov 1994 24:00:00 GMT", "", "yesterday"}) {
        double parsed = 0;
        EXPECT_FALSE(OnlineTimeManagement::ParseWebDate(text, parsed)) << text;
    }
}

struct OnlineTimeTest : testing_support::FrameworkRootFixture {};

TEST_F(OnlineTimeTest, NoServerTimeBeforeTheFirstDate) {
    auto& time = engine::GameObject::Create("OnlineTimeManagement").AddComponent<OnlineTimeManagement>();
    // Starting from 5 shows that a failed call overwrites the output with 0 rather than leaving it
    // alone.
    double value = 5;
    EXPECT_FALSE(time.HaveOnlineTime());
    EXPECT_FALSE(time.GetOnlineTime(value));
    EXPECT_EQ(value, 0);
    value = 5;
    EXPECT_FALSE(time.GetOnlineTimeSince(1, value));
    EXPECT_EQ(value, 0);
    EXPECT_THROW(time.UpdateOnlineTimestamp("not a date"), std::invalid_argument);
    EXPECT_FALSE(time.HaveOnlineTime());
}

TEST_F(OnlineTimeTest, TheServerTimeAdvancesWithTheRealTimeClock) {
    auto& time = engine::GameObject::Create("OnlineTimeManagement").AddComponent<OnlineTimeManagement>();
    EXPECT_EQ(OnlineTimeManagement::Instance.get(), &time);
    // This quarter second passes before the date arrives and must not be counted.
    world.Step(0.25f);
    time.UpdateOnlineTimestamp("Sun, 06 Nov 1994 08:49:37 GMT");
    world.Step(0.5f);
    world.Step(0.5f);
    double now = 0, since = 0;
    ASSERT_TRUE(time.GetOnlineTime(now));
    // 784111777 for the date plus twice 0.5 s gives 784111778, which is 78 s after 784111700.
    EXPECT_DOUBLE_EQ(now, 784111778.0);
    ASSERT_TRUE(time.GetOnlineTimeSince(784111700.0, since));
    EXPECT_DOUBLE_EQ(since, 78.0);
}

TEST_F(OnlineTimeTest, IsCreatedByTheFrameworkRootOnItsNamedChild) {
    // This has to come before the root starts, because the start closes the queue.
    OnlineTimeManagement::AddToKelvaneManager();
    CreateRoot();
    world.Step(1 / 60.f);
    auto* child = engine::GameObject::Find("OnlineTimeManagement");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform().parent()->gameObject().name(), "KelvaneManager");
    EXPECT_EQ(OnlineTimeManagement::Instance.get(), child->GetComponent<OnlineTimeManagement>());
}

}  // namespace

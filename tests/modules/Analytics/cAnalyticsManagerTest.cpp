#include "modules/Analytics/cAnalyticsManager.h"

#include <gtest/gtest.h>

namespace {
class OtherAnalytics : public Kelvane::Analytics::AbstractAnalyticsManager {};
}  // namespace

TEST(cAnalyticsManagerTest, RunningIsNullUnlessTheRunningOneIsTheGamesOwn) {
    EXPECT_EQ(cAnalyticsManager::Running(), nullptr);
    {
        OtherAnalytics other;
        EXPECT_EQ(cAnalyticsManager::Running(), nullptr);
    }
    cAnalyticsManager own;
    EXPECT_EQ(cAnalyticsManager::Running(), &own);
}

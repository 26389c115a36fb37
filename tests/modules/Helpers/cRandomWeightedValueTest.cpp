/*
 * Checks weighted random choice, where items are known by the order in which their weights were
 * added. The weights are shared static state, so every test begins by resetting them, directly or
 * through Histogram.
 */
#include "modules/Helpers/cRandomWeightedValue.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Random.h"

namespace {

std::vector<int> Histogram(std::initializer_list<float> weights, int draws) {
    cRandomWeightedValue::Reset();
    for (float w : weights) cRandomWeightedValue::AddWeighting(w);
    std::vector<int> counts(weights.size(), 0);
    // If GetRandomItem returned -1, the cast would make it a huge index and at() would throw
    // instead of corrupting memory.
    for (int i = 0; i < draws; ++i) ++counts.at(static_cast<std::size_t>(cRandomWeightedValue::GetRandomItem()));
    return counts;
}

TEST(cRandomWeightedValue, WithoutWeightsThereIsNoItem) {
    cRandomWeightedValue::Reset();
    EXPECT_EQ(cRandomWeightedValue::GetRandomItem(), -1);
    cRandomWeightedValue::AddWeighting(3);
    cRandomWeightedValue::Reset();
    EXPECT_EQ(cRandomWeightedValue::GetRandomItem(), -1);
}

TEST(cRandomWeightedValue, TheLastIndexTakesWhatTheOthersLeave) {
    engine::Random::InitState(1);
    EXPECT_EQ(Histogram({0.f}, 50), (std::vector<int>{50}));
    EXPECT_EQ(Histogram({7.f}, 50), (std::vector<int>{50}));
    // When all weights are zero the last index still wins, rather than -1 being returned.
    EXPECT_EQ(Histogram({0.f, 0.f, 0.f}, 50), (std::vector<int>{0, 0, 50}));
    EXPECT_EQ(Histogram({0.f, 1.f, 0.f}, 200)[0], 0);
}

TEST(cRandomWeightedValue, ChoosesInProportionToTheWeights) {
    engine::Random::InitState(2024);
    const auto counts = Histogram({1.f, 3.f, 0.f, 6.f}, 20000);
    // The weights sum to 10, so 20000 draws should give 2000, 6000, 0 and 12000. The tolerances
    // are more than five standard deviations wide.
    EXPECT_NEAR(counts[0], 2000, 250);
    EXPECT_NEAR(counts[1], 6000, 350);
    EXPECT_EQ(counts[2], 0);
    EXPECT_NEAR(counts[3], 12000, 400);
}

}  // namespace

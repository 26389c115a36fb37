/*
 * Checks that both range types order their ends, then how they pick a value: by an eased position
 * for floats and at random for both. The random tests seed the shared engine generator first, so
 * that their draws repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "modules/Helpers/RangedFloat.h"
#include "modules/Helpers/RangedInt.h"
#include "platform/engine/Random.h"

namespace {

TEST(RangedFloat, KeepsTheSmallerEndAsMinimum) {
    const RangedFloat r(5, 2);
    EXPECT_EQ(r.minValue, 2);
    EXPECT_EQ(r.maxValue, 5);
}

TEST(RangedFloat, EasedPicks) {
    const RangedFloat r(0, 10);
    struct Case {
        float t, lerp, unclamped, smooth;
    };
    // Lerp and SmoothStep clamp t to 0..1, while LerpUnclamped extrapolates. At t = 0.25 the
    // smooth curve gives 0.25 * 0.25 * (3 - 0.5) = 0.15625, times 10 is 1.5625.
    const Case cases[] = {
        {0.f, 0.f, 0.f, 0.f},    {0.5f, 5.f, 5.f, 5.f},   {0.25f, 2.5f, 2.5f, 1.5625f},
        {2.f, 10.f, 20.f, 10.f}, {-1.f, 0.f, -10.f, 0.f}, {1.f, 10.f, 10.f, 10.f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(r.Lerp(c.t), c.lerp) << c.t;
        EXPECT_FLOAT_EQ(r.LerpUnclamped(c.t), c.unclamped) << c.t;
        EXPECT_FLOAT_EQ(r.SmoothStep(c.t), c.smooth) << c.t;
    }
}

TEST(RangedFloat, RandomPicksStayInsideTheRange) {
    engine::Random::InitState(4);
    const RangedFloat r(-1.5f, 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Random();
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
}

TEST(RangedInt, TheMaximumComesOnlyWhenAskedFor) {
    engine::Random::InitState(11);
    const RangedInt r(3, 1);
    EXPECT_EQ(r.minValue, 1);
    std::set<int> exclusive, inclusive;
    for (int i = 0; i < 1000; ++i) {
        exclusive.insert(r.Random(false));
        inclusive.insert(r.Random(true));
    }
    EXPECT_EQ(exclusive, (std::set<int>{1, 2}));
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
    // With equal ends the exclusive range holds no value, yet the pick must still return the
    // common end.
    EXPECT_EQ(RangedInt(4, 4).Random(false), 4);
}

}  // namespace

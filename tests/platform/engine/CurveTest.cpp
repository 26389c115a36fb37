/*
 * Checks how AnimationCurve evaluates between, at and beyond its keys, and how it keeps added keys
 * in order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(CurveTest, HoldsTheEndValuesExactlyOutsideAndAtTheKeys) {
    // A spin-like curve: 0 -> 1 -> 0 with non-zero slopes, evaluated where rounding would bite.
    const AnimationCurve curve({Keyframe{0, 0, 0, 3.1f}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 0, -2.7f, 0}});
    struct Case {
        float t;
        float expected;
    };
    // The comparison is exact on purpose: at a key or outside the range the key's own value must
    // come back, even just past the last key, with no rounding from the interpolation.
    for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{0.5f, 1}, Case{1, 0}, Case{1.0000001f, 0}, Case{7, 0}})
        EXPECT_EQ(curve.Evaluate(c.t), c.expected) << c.t;
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 0.f);
    for (float t = 0.01f; t < 1.f; t += 0.01f) EXPECT_GT(curve.Evaluate(t), 0.f) << t;
}

TEST(CurveTest, LinearEaseAndStepSegmentsInterpolateAsTheirTangentsSay) {
    // The slope is (10 - 2) / 4 = 2, so time 1 gives 2 + 2 = 4 and time 3 gives 2 + 6 = 8.
    const AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 4);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 8);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow end

    const float inf = std::numeric_limits<float>::infinity();
    // Infinite tangents make a step: the left value holds until the next key's time is reached.
    const AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1), 5.f);
}

TEST(CurveTest, KeysStaySortedAndAnEmptyCurveIsZero) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0.f);
    curve.AddKey(1, 10);
    // AddKey returns the index at which the key lands after sorting: time 0 goes before time 1,
    // and 0.5 goes between them.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 4), 1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys().back().value, 10);
    EXPECT_EQ(curve.Evaluate(0.5f), 4.f);
}

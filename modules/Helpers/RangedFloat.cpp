/*
 * Orders the two ends once, on construction, then picks values between them at random or by a
 * fraction t.
 */
#include "modules/Helpers/RangedFloat.h"

#include <algorithm>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

RangedFloat::RangedFloat(float a, float b) : minValue(std::min(a, b)), maxValue(std::max(a, b)) {}

float RangedFloat::Random() const { return engine::Random::Range(minValue, maxValue); }

float RangedFloat::Lerp(float t) const { return LerpUnclamped(engine::Mathf::Clamp01(t)); }

// A t outside 0..1 goes past the ends: 2..4 at 1.5 gives 5.
float RangedFloat::LerpUnclamped(float t) const { return minValue + t * (maxValue - minValue); }

float RangedFloat::SmoothStep(float t) const {
    t = engine::Mathf::Clamp01(t);
    // At t = 0.25 this is 0.1875 - 0.03125 = 0.15625, a slower start than linear.
    const float s = 3 * t * t - 2 * t * t * t;
    return (1 - s) * minValue + s * maxValue;
}

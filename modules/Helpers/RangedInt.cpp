/*
 * Orders the two ends and picks a random integer between them.
 */
#include "modules/Helpers/RangedInt.h"

#include <algorithm>
#include <climits>

#include "platform/engine/Random.h"

RangedInt::RangedInt(std::int32_t a, std::int32_t b) : minValue(std::min(a, b)), maxValue(std::max(a, b)) {}

std::int32_t RangedInt::Random(bool maxInclusive) const {
    // The upper end passed on is exclusive, so 1..6 inclusive passes 7. At INT32_MAX adding one
    // would overflow, so that maximum stays excluded.
    const std::int32_t end = maxInclusive && maxValue < INT32_MAX ? maxValue + 1 : maxValue;
    return engine::Random::Range(minValue, end);
}

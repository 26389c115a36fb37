// An integer range, minimum never above maximum, with a random pick.
#pragma once

#include <cstdint>

struct RangedInt {
    std::int32_t minValue = 0;
    std::int32_t maxValue = 0;

    RangedInt() = default;
    // The smaller argument becomes the minimum.
    RangedInt(std::int32_t a, std::int32_t b);

    // From minValue up to maxValue − 1, or up to maxValue when maxInclusive (the engine's shared
    // random source; an empty range gives minValue).
    std::int32_t Random(bool maxInclusive) const;
};

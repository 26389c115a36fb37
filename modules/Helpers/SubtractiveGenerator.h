// The seeded subtractive random generator (after Knuth) that shuffle bags own. The order in which
// a bag draws depends on it, so it reproduces the reference generator exactly: the same seed gives
// the same sequence as the phone's runtime.
#pragma once

#include <array>
#include <cstdint>

class SubtractiveGenerator {
public:
    explicit SubtractiveGenerator(std::int32_t seed);

    // The next raw sample, 0 <= r < 2147483647.
    std::int32_t InternalSample();
    // minValue + floor(sample / 2147483647 × (maxValue − minValue)); maxValue itself is never
    // returned unless the range is empty. std::invalid_argument when minValue > maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

    // A seed that depends only on the local date and time to the second, so generators made in the
    // same second start alike.
    static std::int32_t TimeSeed();

private:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;

    std::array<std::int32_t, 56> m_SeedArray{};
    int m_inext = 0;
    int m_inextp = 21;
};

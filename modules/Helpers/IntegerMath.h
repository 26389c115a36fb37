// Integer arithmetic with the game's own rules: 32-bit two's complement that wraps on overflow,
// and float-to-integer truncation toward zero that is defined for every input (NaN and values out
// of range give INT32_MIN, as the phone's processor does).
#pragma once

#include <cmath>
#include <cstdint>

namespace IntegerMath {

constexpr std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
    return Wrap(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return Wrap(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) {
    return Wrap(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

inline std::int32_t Truncate(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// Rounds up to a whole number, then converts like Truncate.
inline std::int32_t Ceil(double v) { return Truncate(std::ceil(v)); }

}  // namespace IntegerMath

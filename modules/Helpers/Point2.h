// An integer point in two dimensions. Arithmetic wraps like 32-bit two's complement; float vectors
// are truncated toward zero before they are added.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Math.h"

struct Point2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Point2() = default;
    constexpr Point2(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    Point2 operator+(Point2 o) const;
    Point2 operator-(Point2 o) const;
    Point2 operator+(engine::Vector2 v) const;
    Point2 operator-(engine::Vector2 v) const;
    Point2 operator*(std::int32_t n) const;
    constexpr bool operator==(const Point2&) const = default;

    bool Equals(const Point2& o) const { return *this == o; }
    // True only for a Point2 with the same components.
    bool Equals(const std::any& obj) const;
    // x + y × 10000, wrapping.
    std::int32_t GetHashCode() const;
    // "(x, y)".
    std::string ToString() const;
};

template <>
struct std::hash<Point2> {
    std::size_t operator()(const Point2& p) const noexcept { return static_cast<std::size_t>(p.GetHashCode()); }
};

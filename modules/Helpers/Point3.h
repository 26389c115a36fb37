// An integer point in three dimensions, stored in the player's save file (the type name and the
// members x, y, z are part of that format). Arithmetic wraps like 32-bit two's complement; float
// vectors are truncated toward zero.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Math.h"

struct Point3 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr Point3() = default;
    constexpr Point3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}
    // Each component truncated toward zero.
    explicit Point3(engine::Vector3 v);
    // Each component converted exactly to float.
    explicit operator engine::Vector3() const;

    Point3 operator+(Point3 o) const;
    Point3 operator-(Point3 o) const;
    Point3 operator+(engine::Vector3 v) const;
    Point3 operator-(engine::Vector3 v) const;
    Point3 operator*(std::int32_t n) const;
    friend Point3 operator*(std::int32_t n, Point3 p) { return p * n; }
    constexpr bool operator==(const Point3&) const = default;

    bool Equals(const Point3& o) const { return *this == o; }
    // True only for a Point3 with the same components.
    bool Equals(const std::any& obj) const;
    // x + y × 10000 + z × 100000000, wrapping.
    std::int32_t GetHashCode() const;
    // "(x, y, z)".
    std::string ToString() const;
};

template <>
struct std::hash<Point3> {
    std::size_t operator()(const Point3& p) const noexcept { return static_cast<std::size_t>(p.GetHashCode()); }
};

/*
 * Does point arithmetic through the wrapping integer helpers, so overflow is never undefined
 * behaviour.
 */
#include "modules/Helpers/Point2.h"

#include "modules/Helpers/IntegerMath.h"

using namespace IntegerMath;

Point2 Point2::operator+(Point2 o) const { return {Add(x, o.x), Add(y, o.y)}; }
Point2 Point2::operator-(Point2 o) const { return {Sub(x, o.x), Sub(y, o.y)}; }
Point2 Point2::operator+(engine::Vector2 v) const { return {Add(x, Truncate(v.x)), Add(y, Truncate(v.y))}; }
// The vector is truncated before the subtraction: 5 - 1.9 gives 5 - 1 = 4, not 3.
Point2 Point2::operator-(engine::Vector2 v) const { return {Sub(x, Truncate(v.x)), Sub(y, Truncate(v.y))}; }
Point2 Point2::operator*(std::int32_t n) const { return {Mul(x, n), Mul(y, n)}; }

bool Point2::Equals(const std::any& obj) const {
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* other = std::any_cast<Point2>(&obj);
    return other && *other == *this;
}

// Different points can share a hash, as (10000, 0) and (0, 1) do, so equality must still decide.
std::int32_t Point2::GetHashCode() const { return Add(x, Mul(y, 10000)); }

std::string Point2::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

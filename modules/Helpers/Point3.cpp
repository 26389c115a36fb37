/*
 * Converts between integer points and float vectors, and does the arithmetic, component by
 * component, through the wrapping helpers. Equality and the hash use all three components, so
 * equal points always hash alike.
 */
#include "modules/Helpers/Point3.h"

#include "modules/Helpers/IntegerMath.h"

using namespace IntegerMath;

// Truncation drops the fraction, so -1.7 becomes -1 rather than -2.
Point3::Point3(engine::Vector3 v) : x(Truncate(v.x)), y(Truncate(v.y)), z(Truncate(v.z)) {}

Point3::operator engine::Vector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Point3 Point3::operator+(Point3 o) const { return {Add(x, o.x), Add(y, o.y), Add(z, o.z)}; }
Point3 Point3::operator-(Point3 o) const { return {Sub(x, o.x), Sub(y, o.y), Sub(z, o.z)}; }
Point3 Point3::operator+(engine::Vector3 v) const {
    return {Add(x, Truncate(v.x)), Add(y, Truncate(v.y)), Add(z, Truncate(v.z))};
}
Point3 Point3::operator-(engine::Vector3 v) const {
    return {Sub(x, Truncate(v.x)), Sub(y, Truncate(v.y)), Sub(z, Truncate(v.z))};
}
Point3 Point3::operator*(std::int32_t n) const { return {Mul(x, n), Mul(y, n), Mul(z, n)}; }

bool Point3::Equals(const std::any& obj) const {
    // An empty value or one of another type gives null here, and so compares unequal.
    const auto* other = std::any_cast<Point3>(&obj);
    return other && *other == *this;
}

// (1, 2, 3) gives 1 + 20000 + 300000000 = 300020001. From z = 22 the last product alone passes the
// 32-bit limit and wraps negative.
std::int32_t Point3::GetHashCode() const { return Add(Add(x, Mul(y, 10000)), Mul(z, 100000000)); }

std::string Point3::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

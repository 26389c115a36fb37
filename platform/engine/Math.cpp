/*
 * Builds, decomposes and applies rotation quaternions, and holds the scalar helpers that need more
 * than one expression. Angles are degrees at the interface and radians inside.
 */
#include "platform/engine/Math.h"

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    const Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    const Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    // The rightmost factor acts first, and eulerAngles depends on this order.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const float len = axis.magnitude();
    // A zero axis has no direction, and dividing by its length would give NaN.
    if (len == 0) return identity();
    axis = axis / len;
    // Quaternions hold the half angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    const float half = deg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    const float sinX = 2.f * (w * x - y * z);
    float ex;
    // Rounding can push the sine just past 1, where asin returns NaN.
    if (std::fabs(sinX) >= 1.f) ex = std::copysign(Mathf::PI / 2, sinX);
    else ex = std::asin(sinX);
    const float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
    const float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.f : deg; };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

// Expands q * v * inverse(q) into two cross products; it holds for unit quaternions only.
Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot: from 9 toward 10 by 3 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

int Mathf::RoundToInt(float v) {
    const float down = std::floor(v);
    const float rest = v - down;
    if (rest < 0.5f) return static_cast<int>(down);
    if (rest > 0.5f) return static_cast<int>(down) + 1;
    const int low = static_cast<int>(down);
    // For -2.5, down is -3, which is odd, so the result is -2.
    return low % 2 == 0 ? low : low + 1;
}

}  // namespace engine

// Small value types of the engine: vectors, a rotation quaternion, a colour and a rectangle.
#pragma once

#include <array>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison by component, with no tolerance, so values that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // There is no check for zero; callers such as AngleAxis test the length before dividing.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Multiplies component by component, unlike Dot and Cross.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands matters, since swapping them negates the result. Cross(right(),
    // up()) is (0, 0, 1), which is forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
};

struct Quaternion {
    // The default w of 1 makes a default-constructed quaternion the identity, which identity()
    // relies on.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    // The axis may have any length, as it is normalised inside; a zero axis yields the identity.
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Returns degrees, with 360 added to negative angles, so Euler(-90, 0, 0) reads back as about
    // 270 on x. The angles can therefore differ from those passed to Euler while describing the
    // same rotation.
    Vector3 eulerAngles() const;
    // This is the conjugate, which equals the inverse only for a unit quaternion. Nothing here
    // renormalises, so a scaled quaternion would not cancel out.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // In a * b, b rotates first and a second, so a parent's rotation goes on the left of its
    // child's.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;
    // Compares components, not rotations: q and its negation turn vectors identically but are
    // unequal.
    constexpr bool operator==(const Quaternion&) const = default;
};

struct Color {
    // The default is opaque black, because alpha starts at 1; clear() has alpha 0.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    // The smallest rectangle holding the four corners (of a rectangle turned or mapped onto a screen).
    static constexpr Rect Bounds(const std::array<Vector2, 4>& corners) {
        // Starts from the first corner rather than from zero, so a rectangle lying wholly on one
        // side of the origin is not stretched to include it. Corners may come in any order: x
        // values 3, 7, 7, 3 give x = 3 and width = 4.
        float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
        for (const Vector2& p : corners) {
            x0 = p.x < x0 ? p.x : x0;
            y0 = p.y < y0 ? p.y : y0;
            x1 = p.x > x1 ? p.x : x1;
            y1 = p.y > y1 ? p.y : y1;
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// Expects lo <= hi. The lower bound is tested first, so with the bounds swapped a v below lo still
// returns lo.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// t is limited to 0..1, so the result stays between a and b whichever is larger.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Extrapolates outside 0..1: from 0 to 10 with t = 1.5 gives 15.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The equality test avoids dividing by zero on an empty range. Descending ranges work, as both
// differences change sign: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// maxDelta is the largest step per call and should not be negative: a negative one moves current
// away from target.
float MoveTowards(float current, float target, float maxDelta);
// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int RoundToInt(float v);
}  // namespace Mathf

// Clamps t once and then blends the components in a straight line; the length is not preserved
// between two unit vectors.
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

}  // namespace engine

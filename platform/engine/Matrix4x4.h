// A 4x4 transform matrix (column vectors, stored column by column, the layout OpenGL takes as is),
// and the world matrix of a transform chain. World space is left-handed: x right, y up, z forward.
#pragma once

#include <array>

#include "platform/engine/Math.h"

namespace engine {

class Transform;

struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // OpenGL clip space from a right-handed eye space looking down -z; fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    // The product of two affine matrices (bottom row 0 0 0 1), as operator* gives it, for less.
    Matrix4x4 MultiplyAffine(const Matrix4x4& o) const;
    // The general inverse; a singular matrix gives the identity.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    // With the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine part only (no divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

// Local to world, composed along the parent chain (so a scaled parent skews as it should).
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

}  // namespace engine

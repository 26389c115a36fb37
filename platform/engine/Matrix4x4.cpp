/*
 * Builds and combines 4x4 transforms indexed as (row, column), for column vectors: translation
 * sits in column 3 and the right-hand factor of a product acts first. LocalToWorldMatrix chains
 * TRS matrices up the parent links. Points and directions then go through the Multiply methods,
 * which differ in whether they use translation and the divide by w.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    // Only the cells that differ from the identity are written, so this and the builders below
    // depend on a default-constructed matrix being the identity.
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// Expects a unit quaternion. Each column is the image of one axis: for 90 degrees about y, y and w
// are about 0.707, so column 2 is (1, 0, 0) and forward turns to right.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - z * w);
    r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);
    r(2, 1) = 2 * (y * z + x * w);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Translate * Rotate * Scale written out: the rotation's columns scaled, the translation beside them.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    const float scale[3] = {s.x, s.y, s.z};
    // Columns are scaled, not rows, because the scale acts along the object's own axes before the
    // rotation.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r(row, col) *= scale[col];
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// Skips the bottom rows of both factors and takes them as (0, 0, 0, 1), which holds for TRS
// results. A Perspective matrix needs operator* instead.
Matrix4x4 Matrix4x4::MultiplyAffine(const Matrix4x4& o) const {
    const Matrix4x4& a = *this;
    Matrix4x4 r;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            r(row, col) = a(row, 0) * o(0, col) + a(row, 1) * o(1, col) + a(row, 2) * o(2, col);
    for (int row = 0; row < 3; ++row)
        r(row, 3) = a(row, 0) * o(0, 3) + a(row, 1) * o(1, 3) + a(row, 2) * o(2, 3) + a(row, 3);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // A field of view of 90 degrees gives 1 / tan(45) = 1. The angle is the vertical one, since
    // only x is divided by the aspect.
    const float f = 1.f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Maps view depth z = -zNear to -1 and z = -zFar to 1 after the divide by w. zNear and zFar
    // must differ, and zNear must be above 0.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    // Copies -z into w, so the later divide shrinks distant points; the identity's 1 in the corner
    // has to be cleared for that.
    r(3, 2) = -1;
    r(3, 3) = 0;
    return r;
}

// Maps the box onto -1..1 on each axis, with x = left going to -1 and z = -zNear to -1. Opposite
// bounds must differ. The bottom row stays that of the identity, so w remains 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2 / (right - left);
    r(1, 1) = 2 / (top - bottom);
    r(2, 2) = -2 / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan with partial pivoting on a 4x8 block.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? (*this)(r, c) : (c - 4 == r ? 1.0 : 0.0);
    for (int col = 0; col < 4; ++col) {
        // Picking the largest entry in the column limits rounding error and steps over a zero on
        // the diagonal that another row can replace.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // A matrix treated as singular yields the identity, which callers cannot tell from a real
        // inverse.
        if (std::fabs(a[pivot][col]) < 1e-12) return identity();
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        // Copied first because the loop overwrites a[col][col] with 1; f below is copied for the
        // same reason.
        const double d = a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4x4 inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inv(r, c) = static_cast<float>(a[r][c + 4]);
    return inv;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    const Vector3 v = MultiplyPoint3x4(p);
    // With w at 0 the divide is skipped and the undivided point returned. For affine matrices w is
    // 1, so MultiplyPoint3x4 gives the same result with less work.
    return w == 0 ? v : v / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out column 3, so directions and offsets are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
    Matrix4x4 m = Matrix4x4::TRS(transform.localPosition, transform.localRotation, transform.localScale);
    // Each ancestor goes on the left, so the root acts last. A child at x = 1 under a parent at x
    // = 5 with scale 2 and no rotation ends at 5 + 2 * 1 = 7.
    for (const Transform* p = transform.parent(); p; p = p->parent())
        m = Matrix4x4::TRS(p->localPosition, p->localRotation, p->localScale) * m;
    return m;
}

}  // namespace engine

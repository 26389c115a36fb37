/*
 * Turns sphere, box and capsule colliders into world-space shapes and derives axis-aligned bounds
 * from them. Each shape is computed afresh from the transform on every call, so nothing here has
 * to be updated when an object moves. Enabling a collider registers it with the physics code and
 * disabling it unregisters it.
 */
#include "platform/engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
Vector3 Unit(int axis) { return axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward()); }
}  // namespace

// The search includes the collider's own object and stops at the nearest Rigidbody, so a body
// nested in another keeps its own colliders.
GameObject& Collider::attachedBody() const {
    for (Transform* t = &gameObject().transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Rigidbody>()) return t->gameObject();
    return gameObject();
}

Bounds Collider::bounds() const {
    const WorldShape s = worldShape();
    switch (s.kind) {
        case WorldShape::Kind::Sphere: {
            const Vector3 r{s.radius, s.radius, s.radius};
            return {s.center - r, s.center + r};
        }
        case WorldShape::Kind::Capsule: {
            // A capsule is a sphere swept along its core segment, so the box around both ends
            // grows by the radius.
            const Vector3 r{s.radius, s.radius, s.radius};
            const Vector3 lo{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::min(s.a.z, s.b.z)};
            const Vector3 hi{std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y), std::max(s.a.z, s.b.z)};
            return {lo - r, hi + r};
        }
        case WorldShape::Kind::Box: {
            Vector3 extent;
            // Each box axis adds its absolute reach along x, y and z. A unit cube turned 45
            // degrees about y reaches 0.5 * 0.707 twice along x, so about 0.707.
            for (int i = 0; i < 3; ++i) extent += Abs(s.axes[i]) * AxisOf(s.halfSize, i);
            return {s.center - extent, s.center + extent};
        }
    }
    return {};
}

void Collider::OnEnable() { Physics::Register(*this); }
void Collider::OnDisable() { Physics::Unregister(*this); }

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 scale = Abs(t.lossyScale());
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = t.TransformPoint(center);
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at scale
    // (1, 2, 3) becomes 1.5.
    s.radius = radius * std::max({scale.x, scale.y, scale.z});
    return s;
}

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 scale = Abs(t.lossyScale());
    const Quaternion rotation = t.rotation();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = t.TransformPoint(center);
    // The axes take only the rotation and so keep unit length; the scale goes into halfSize.
    for (int i = 0; i < 3; ++i) s.axes[i] = rotation * Unit(i);
    s.halfSize = Vector3::Scale(Abs(size), scale) * 0.5f;
    return s;
}

WorldShape CapsuleCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 scale = Abs(t.lossyScale());
    const int axis = static_cast<int>(direction);
    const float axisScale = AxisOf(scale, axis);
    // The remainder picks the two other axes: for Y (1) they are 2 and 0.
    const float sideScale = std::max(AxisOf(scale, (axis + 1) % 3), AxisOf(scale, (axis + 2) % 3));
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.radius = std::abs(radius) * sideScale;
    // At least the radius, so the core length below is never negative. Radius 0.5 and height 2 at
    // scale 1 give a core reaching 0.5 each way; height 0.5 gives a zero core, which is a sphere.
    const float halfLength = std::max(std::abs(height) * axisScale * 0.5f, s.radius);
    const Vector3 core = (t.rotation() * Unit(axis)) * (halfLength - s.radius);
    s.center = t.TransformPoint(center);
    s.a = s.center - core;
    s.b = s.center + core;
    return s;
}

}  // namespace engine

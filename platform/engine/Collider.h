// Trigger colliders: shapes on objects that report contacts and answer ray casts. Every collider is
// a trigger. A collider belongs to a body: the nearest object at or above it with a Rigidbody, else
// its own object; the colliders of one body never touch each other, and two bodies touching report
// one contact however many of their colliders overlap. Contacts are found in the world's trigger
// step (see Physics.h).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// A collider's shape in world space.
struct WorldShape {
    enum class Kind { Sphere, Capsule, Box } kind = Kind::Sphere;
    Vector3 center;    // sphere and box centre
    Vector3 a, b;      // capsule: the ends of its core segment
    float radius = 0;  // sphere and capsule
    Vector3 axes[3];   // box: unit axes
    Vector3 halfSize;  // box: half extents along its axes
};

// World-space bounds along the three axes.
struct Bounds {
    Vector3 min, max;
};

class Collider : public Component {
public:
    // Local offset of the shape from the object.
    Vector3 center;
    // Kept for readers; contacts are reported for every collider.
    bool isTrigger = true;

    // The object whose components hear this collider's contacts.
    GameObject& attachedBody() const;
    // Enabled and on an active object.
    bool isLive() const { return isActiveAndEnabled(); }

    virtual WorldShape worldShape() const = 0;
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

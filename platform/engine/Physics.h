// Contacts and ray casts over the live trigger colliders. In each frame's trigger step every pair
// of touching bodies is found; a pair that starts touching calls OnTriggerEnter on the enabled
// components of both bodies (each told one collider of the other), one that stops touching calls
// OnTriggerExit, at most once per pair per step. A pair whose collider is disabled, deactivated or
// destroyed is forgotten without an exit; when it is live again and still touching it enters anew.
// Shapes that only touch at their surfaces do not count as touching.
#pragma once

#include <limits>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Collider;
struct WorldShape;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class Physics {
public:
    static constexpr int kAllLayers = -1;

    // The nearest collider hit by the ray (direction need not be unit length) within maxDistance,
    // on a layer of the mask. A ray starting inside a shape hits it at distance 0.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = kAllLayers);

    // Whether two shapes overlap.
    static bool Overlaps(const WorldShape& a, const WorldShape& b);

    // The trigger step; the world runs it once installed, tests may call it directly.
    static void Simulate();

    // Used by colliders as they are enabled and disabled.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static int liveColliderCount();
};

}  // namespace engine

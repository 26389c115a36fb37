// A half-line in world space: where a screen point looks into the scene, or what a ray cast follows.
#pragma once

#include "platform/engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

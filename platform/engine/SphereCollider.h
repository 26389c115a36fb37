// A sphere trigger collider; the radius scales with the object's largest scale.
#pragma once

#include "platform/engine/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    WorldShape worldShape() const override;
};

}  // namespace engine

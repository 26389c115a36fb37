// A capsule trigger collider: a cylinder with round ends, `height` long end to end (never shorter
// than its diameter) along one local axis.
#pragma once

#include "platform/engine/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;
    float height = 2.f;
    Direction direction = Direction::Y;
    WorldShape worldShape() const override;
};

}  // namespace engine

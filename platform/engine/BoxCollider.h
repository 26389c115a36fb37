// A box trigger collider, turned and scaled with its object.
#pragma once

#include "platform/engine/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};
    WorldShape worldShape() const override;
};

}  // namespace engine

// Spins an object about its own forward axis at a steady speed (stars and gems on the field).
#pragma once

#include "platform/engine/Component.h"

class Rotate : public engine::Component {
public:
    // Degrees per second.
    float speed = 10;

    void Update() override;
};

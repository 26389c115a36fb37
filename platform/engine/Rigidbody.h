// Marks an object as one body for contacts: the colliders on it and below it (down to the next
// body) act together, so the object hears one contact per other body.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class Rigidbody final : public Component {
public:
    // Triggers only: bodies are moved by game code, never by the engine.
    bool isKinematic = true;
};

}  // namespace engine

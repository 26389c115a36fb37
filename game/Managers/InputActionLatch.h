// An input action's start and performance, latched per frame: the flags tell what happened during
// the previous frame. Constructing it subscribes to the action and enables it.
#pragma once

#include <memory>

#include "platform/engine/Event.h"

namespace engine {
class InputAction;
}

class InputActionLatch {
public:
    explicit InputActionLatch(engine::InputAction& action);
    InputActionLatch(const InputActionLatch&) = delete;
    InputActionLatch& operator=(const InputActionLatch&) = delete;

    // Publishes the flags gathered since the last call and starts gathering afresh.
    void Update();

    bool WasStartedThisFrame = false;
    bool WasPerformedThisFrame = false;

private:
    struct Gathered {
        bool started = false;
        bool performed = false;
    };
    std::shared_ptr<Gathered> m_Gathered = std::make_shared<Gathered>();
    engine::Subscription m_Started;
    engine::Subscription m_Performed;
};

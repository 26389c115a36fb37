/*
 * Collects an action's events in a shared record between updates, then publishes them as flags
 * that hold until the next update.
 */
#include "game/Managers/InputActionLatch.h"

#include "platform/engine/InputAction.h"

InputActionLatch::InputActionLatch(engine::InputAction& action) {
    // Held weakly, so the handlers do not keep the record alive.
    std::weak_ptr<Gathered> gathered = m_Gathered;
    m_Started = action.started.Connect([gathered] {
        if (auto g = gathered.lock()) g->started = true;
    });
    m_Performed = action.performed.Connect([gathered] {
        if (auto g = gathered.lock()) g->performed = true;
    });
    action.Enable();
}

void InputActionLatch::Update() {
    WasStartedThisFrame = m_Gathered->started;
    WasPerformedThisFrame = m_Gathered->performed;
    *m_Gathered = Gathered{};
}

#include "game/Managers/InputActionLatch.h"

#include "platform/engine/InputAction.h"

InputActionLatch::InputActionLatch(engine::InputAction& action) : m_Action(action) {
    std::weak_ptr<Gathered> gathered = m_Gathered;
    m_StartedToken = action.started.Add([gathered] {
        if (auto g = gathered.lock()) g->started = true;
    });
    m_PerformedToken = action.performed.Add([gathered] {
        if (auto g = gathered.lock()) g->performed = true;
    });
    action.Enable();
}

InputActionLatch::~InputActionLatch() {
    m_Action.started.Remove(m_StartedToken);
    m_Action.performed.Remove(m_PerformedToken);
}

void InputActionLatch::Update() {
    WasStartedThisFrame = m_Gathered->started;
    WasPerformedThisFrame = m_Gathered->performed;
    *m_Gathered = Gathered{};
}

// The run camera: the title pose, the intro sweep into the run, following the player and the
// tackle sweep. The game-state machine puts it into a pose when a state begins.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cCamera : public engine::Component {
public:
    enum class eCamState : std::int32_t { TITLE = 0, RUN_INTRO = 1, GAMEPLAY = 2, DEATH = 3 };

    void ResetCamera(eCamState state);
    // The tackle sweep (state DYING).
    void PlayerDied();

    eCamState m_CamState = eCamState::TITLE;
};

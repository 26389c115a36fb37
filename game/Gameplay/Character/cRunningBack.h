// The player: runs up the field, changes lanes, spins and jumps, and is tackled. The game-state
// machine resets it between runs and starts and continues its running.
#pragma once

#include "platform/engine/Component.h"

class cRunningBack : public engine::Component {
public:
    // Back to the start of the field; the title pose faces the camera.
    void ResetPlayer(bool titleScreen);
    // The model's turn: the title pose faces the camera, otherwise it faces up the field.
    void SetPlayerRotation(bool title);
    // A run starts (state PLAYING).
    void StartRunning();
    // A continue after a tackle (state CONTINUE_RUN).
    void ContinueRunning();
    // The tackle has played out; never while a jump runs.
    bool IsDead() const;

    // The player runs: moves forward and counts distance.
    bool m_Running = false;
    bool m_bJumping = false;
    // ResetPlayer has run since running last started.
    bool m_bPlayerReset = false;
};

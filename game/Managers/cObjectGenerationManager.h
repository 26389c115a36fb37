// Object generation: lays the field tiles ahead of the player and places obstacle sets and pickups.
// The game-state machine switches it on for a run, off at the tackle, and clears the field between runs.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cObjectGenerationManager : public engine::Component {
public:
    void Awake() override;

    // A run starts (state PLAYING).
    void EnableGeneration();
    // The tackle (state DYING).
    void DisableGeneration();
    // A continue (state CONTINUE_RUN): the field in front is cleared and generation goes on.
    void Continue();
    // Every spawned object goes back to its pool.
    void ResetObjects();
    // Lays field tiles up to the distance z.
    void TrySpawnField(std::int32_t z);
    bool FTUEComplete() const { return m_bFTUEComplete; }

    // The tutorial runs are complete.
    bool m_bFTUEComplete = false;
};

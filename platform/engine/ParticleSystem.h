// A particle effect: an effect object plays while its object is active. A burst (not looping) plays
// for its duration and then deactivates its object; a looping effect plays until it is hidden.
// Showing the object again restarts it.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleSystem() : Component(RenderRole::Particles) {}
    // Seconds one play lasts.
    float duration = 1;
    bool loop = false;

    // Seconds since the effect was last shown.
    float time() const { return m_elapsed; }
    bool isPlaying() const { return isActiveAndEnabled() && (loop || m_elapsed < duration); }

    void OnEnable() override { m_elapsed = 0; }
    void Update() override;

private:
    float m_elapsed = 0;
};

}  // namespace engine

// A particle effect: an effect object plays while its object is active. A burst (not looping) plays
// for its duration and then deactivates its object; a looping effect plays until it is hidden.
// Showing the object again restarts it; Play and Stop start and halt it without touching the object.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleSystem() : Component(RenderRole::Particles) {}
    // Seconds one play lasts.
    float duration = 1;
    bool loop = false;

    // Seconds since the effect was last shown or played.
    float time() const { return m_elapsed; }
    bool isPlaying() const { return isActiveAndEnabled() && !m_stopped && (loop || m_elapsed < duration); }
    bool isStopped() const { return m_stopped; }

    // Restarts the effect from its beginning.
    void Play();
    // Halts it where it is; a stopped burst keeps its object as it is.
    void Stop();

    void OnEnable() override;
    void Update() override;

private:
    float m_elapsed = 0;
    bool m_stopped = false;
};

}  // namespace engine

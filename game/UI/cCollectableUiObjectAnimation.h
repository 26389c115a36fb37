// The fly-to-counter particle bursts of one counter: a pool of copies of a particle template, used in
// turn, so a burst larger than the free particles takes over the oldest ones. Other screens point the
// bursts at their own start and end for a while, then restore the counter's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class cCollectableUiObjectParticle;

class cCollectableUiObjectAnimation : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

    // n <= 0 plays the default burst (m_nParticlesPerBurst particles).
    void PlayAnimation(std::int32_t nOverrideAmount);
    // A default burst whose particles each carry the whole value.
    void PlayAnimationWithValue(std::int32_t value);
    // One particle showing the text, after one particle delay.
    void PlayAnimationWithDisplayText(const std::string& text);
    void PlayReversedAnimation(std::int32_t nOverrideAmount);
    // Makes the pool; once, when the component wakes.
    void InitializeParticles();
    void ResetAll();
    std::int32_t GetActiveParticleCount() const;
    // A null argument keeps the current start or end.
    void SetTargetTransforms(engine::GameObject* start, engine::GameObject* end);
    void RestoreOriginalTargetTransforms();
    float GetTotalDuration(std::int32_t nOverrideAmount) const;

    engine::Ref<engine::GameObject> m_ParticleHolder;
    engine::Ref<engine::GameObject> m_OriginalStartTransform;
    engine::Ref<engine::GameObject> m_OriginalEndTransform;
    engine::Ref<engine::GameObject> m_OriginalEndForwardTransform;
    engine::Ref<engine::GameObject> m_StartTransform;
    engine::Ref<engine::GameObject> m_EndTransform;
    std::int32_t m_nParticleCount = 15;
    std::int32_t m_nParticlesPerBurst = 5;
    float m_fPerParticleDelay = 0.1f;
    std::int32_t m_ParticleIndex = 0;
    std::vector<engine::Ref<cCollectableUiObjectParticle>> m_ParticlePool;
    // The registered template the pool copies; its particle component sets the step durations.
    std::string m_ParticleExample;

private:
    // Plays `count` particles from the next slots; each carries `value` when one is given.
    void Burst(std::int32_t count, bool reversed, const std::int32_t* value);
    cCollectableUiObjectParticle* NextParticle();
};

/*
 * Sends pooled particles from a start object to an end object. Awake takes the counter's own
 * endpoints and fills the pool, and the play methods then hand out particles in ring order and
 * stagger their starts. The endpoints are given to a particle when it is launched, so changing or
 * restoring them affects later launches and not particles already in flight. Enabling the
 * component stops what an earlier use left behind.
 */
#include "game/UI/cCollectableUiObjectAnimation.h"

#include "game/UI/cCollectableUiObjectParticle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

void cCollectableUiObjectAnimation::Awake() {
    m_StartTransform = m_OriginalStartTransform;
    m_EndTransform = m_OriginalEndTransform;
    InitializeParticles();
}

void cCollectableUiObjectAnimation::OnEnable() { ResetAll(); }

// A missing template or one without the particle component logs one error and ends the loop, so
// the pool may stay empty; the play methods then do nothing.
void cCollectableUiObjectAnimation::InitializeParticles() {
    m_ParticlePool.clear();
    m_ParticleIndex = 0;
    if (m_ParticleExample.empty()) return;
    engine::Transform* holder = m_ParticleHolder ? &m_ParticleHolder->transform() : &transform();
    for (std::int32_t i = 0; i < m_nParticleCount; ++i) {
        engine::GameObject* copy = engine::Templates::Instantiate(m_ParticleExample, holder);
        cCollectableUiObjectParticle* particle = copy ? copy->GetComponent<cCollectableUiObjectParticle>() : nullptr;
        if (!particle) {
            engine::Log::Error("[cCollectableUiObjectAnimation] No particle template \"" + m_ParticleExample + "\"");
            if (copy) engine::Destroy(*copy);
            return;
        }
        // Copies wait inactive; starting a particle activates it.
        copy->SetActive(false);
        m_ParticlePool.emplace_back(particle);
    }
}

// The index wraps at the pool size: with 15 particles and bursts of 5, the bursts start at slots
// 0, 5, 10 and then 0 again, whether or not slot 0 is still flying.
cCollectableUiObjectParticle* cCollectableUiObjectAnimation::NextParticle() {
    if (m_ParticlePool.empty()) return nullptr;
    cCollectableUiObjectParticle* particle = m_ParticlePool[static_cast<std::size_t>(m_ParticleIndex)].get();
    m_ParticleIndex = (m_ParticleIndex + 1) % static_cast<std::int32_t>(m_ParticlePool.size());
    return particle;
}

void cCollectableUiObjectAnimation::Burst(std::int32_t count, bool reversed, const std::int32_t* value) {
    for (std::int32_t i = 0; i < count; ++i) {
        cCollectableUiObjectParticle* particle = NextParticle();
        if (!particle) return;
        particle->SetStartAndEndTransforms(m_StartTransform.get(), m_EndTransform.get());
        if (value) particle->m_nValue = *value;
        // Particle i waits i delays: at 0.1 s, five particles start at 0, 0.1, 0.2, 0.3 and 0.4 s.
        const float delay = m_fPerParticleDelay * static_cast<float>(i);
        if (reversed)
            particle->PlayReversed(delay);
        else
            particle->Play(delay);
    }
}

void cCollectableUiObjectAnimation::PlayAnimation(std::int32_t nOverrideAmount) {
    Burst(nOverrideAmount <= 0 ? m_nParticlesPerBurst : nOverrideAmount, false, nullptr);
}

void cCollectableUiObjectAnimation::PlayReversedAnimation(std::int32_t nOverrideAmount) {
    Burst(nOverrideAmount <= 0 ? m_nParticlesPerBurst : nOverrideAmount, true, nullptr);
}

void cCollectableUiObjectAnimation::PlayAnimationWithValue(std::int32_t value) {
    Burst(m_nParticlesPerBurst, false, &value);
}

void cCollectableUiObjectAnimation::PlayAnimationWithDisplayText(const std::string& text) {
    cCollectableUiObjectParticle* particle = NextParticle();
    if (!particle) return;
    particle->SetStartAndEndTransforms(m_StartTransform.get(), m_EndTransform.get());
    particle->SetDisplayText(text);
    particle->Play(m_fPerParticleDelay);
}

// Stopping releases no carried value, so an amount the meter still holds back stays there.
void cCollectableUiObjectAnimation::ResetAll() {
    for (const auto& particle : m_ParticlePool)
        if (particle) particle->Stop();
    m_ParticleIndex = 0;
}

std::int32_t cCollectableUiObjectAnimation::GetActiveParticleCount() const {
    std::int32_t active = 0;
    for (const auto& particle : m_ParticlePool)
        if (particle && particle->gameObject().activeInHierarchy()) ++active;
    return active;
}

void cCollectableUiObjectAnimation::SetTargetTransforms(engine::GameObject* start, engine::GameObject* end) {
    if (start) m_StartTransform.Reset(start);
    if (end) m_EndTransform.Reset(end);
}

void cCollectableUiObjectAnimation::RestoreOriginalTargetTransforms() {
    m_StartTransform = m_OriginalStartTransform;
    m_EndTransform = m_OriginalEndTransform;
}

// Counts n delays although the last particle waits n - 1, so the result is one delay longer than
// the flight. With the defaults, 0.3 + 0.1 + 0.4 + 5 * 0.1 = 1.3 s, while the last particle is due
// at 1.2 s. An empty pool gives the delays alone.
float cCollectableUiObjectAnimation::GetTotalDuration(std::int32_t nOverrideAmount) const {
    const std::int32_t n = nOverrideAmount <= 0 ? m_nParticlesPerBurst : nOverrideAmount;
    float steps = 0;
    if (!m_ParticlePool.empty() && m_ParticlePool.front()) {
        const cCollectableUiObjectParticle& example = *m_ParticlePool.front();
        steps = example.m_fExplosionDuration + example.m_fDelayDuration + example.m_fHomingDuration;
    }
    return steps + m_fPerParticleDelay * static_cast<float>(n);
}

/*
 * Runs a clock that enabling or Play sets to zero and Update advances until Stop.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

void ParticleSystem::Play() {
    m_elapsed = 0;
    m_stopped = false;
}

void ParticleSystem::Stop() { m_stopped = true; }

void ParticleSystem::OnEnable() {
    m_elapsed = 0;
    m_stopped = false;
}

void ParticleSystem::Update() {
    if (m_stopped) return;
    m_elapsed += Time::deltaTime();
    // With duration 1 and steps of 0.4 the object is hidden on the third update, at 1.2.
    if (!loop && m_elapsed >= duration) gameObject().SetActive(false);
}

}  // namespace engine

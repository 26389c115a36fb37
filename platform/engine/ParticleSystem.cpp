#include "platform/engine/ParticleSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

void ParticleSystem::Update() {
    m_elapsed += Time::deltaTime();
    if (!loop && m_elapsed >= duration) gameObject().SetActive(false);
}

}  // namespace engine

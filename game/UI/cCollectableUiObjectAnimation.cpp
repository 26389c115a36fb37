#include "game/UI/cCollectableUiObjectAnimation.h"

void cCollectableUiObjectAnimation::PlayAnimation(std::int32_t nOverrideAmount) {
    m_nLastBurstParticles = nOverrideAmount <= 0 ? m_nParticlesPerBurst : nOverrideAmount;
    m_nLastBurstValue = 0;
}

void cCollectableUiObjectAnimation::PlayAnimationWithValue(std::int32_t value) {
    m_nLastBurstParticles = m_nParticlesPerBurst;
    m_nLastBurstValue = value;
}

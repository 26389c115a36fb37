// Stand-in: the fly-to-counter particle burst of a currency counter, answering the two ways a burst
// is played; it keeps the particle count and value of the last burst and draws nothing.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cCollectableUiObjectAnimation : public engine::Component {
public:
    // n <= 0 plays the default burst (m_nParticlesPerBurst particles).
    void PlayAnimation(std::int32_t nOverrideAmount);
    // A default burst whose particles carry the whole value.
    void PlayAnimationWithValue(std::int32_t value);

    std::int32_t m_nParticlesPerBurst = 5;
    std::int32_t m_nLastBurstParticles = 0;
    std::int32_t m_nLastBurstValue = 0;
};

// Stand-in: the star meter that fills towards the locker game, answering how stars are held back
// until their particles arrive; it draws nothing.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class cCollectableUiObjectAnimation;

class cLockerKeyMeter : public engine::Component {
public:
    // Holds the amount back from the shown balance until its particles arrive.
    void DelayStars(std::int32_t amount);

    std::int32_t m_nDelayedValue = 0;
    std::int32_t m_nLastDelayedChange = 0;
    // The star particle bursts.
    engine::Ref<cCollectableUiObjectAnimation> m_CollectableAnimation;
};

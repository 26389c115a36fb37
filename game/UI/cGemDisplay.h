// Stand-in: the gem counter that stays on screen over the title, the run and the reward screens; it
// takes the store or the in-run look, holds back the amounts announced to it and draws nothing.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class cCollectableUiObjectAnimation;

class cGemDisplay : public engine::Component {
public:
    // The store look between runs (true) or the in-run look (false).
    void GemStoreActive(bool active);
    // Holds the amount back from the shown balance until its particles arrive.
    void DelayGems(std::int32_t amount);

    std::int32_t m_nDelayedValue = 0;
    std::int32_t m_nLastDelayedChange = 0;
    // The gem particle bursts.
    engine::Ref<cCollectableUiObjectAnimation> m_GemCollectAnim;
};

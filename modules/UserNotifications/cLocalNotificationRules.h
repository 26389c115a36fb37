// Stand-in: the game's notification rules as far as the free gift and the daily challenges page tell
// them of a collected gift or reward; they only count the rewards and never queue the pre-prompt.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cLocalNotificationRules : public engine::Component {
public:
    // A free gift has been collected.
    void SetFreeGiftGiven() {}
    void SetDailyChallengeCompleted() { ++m_nDailyChallengesCompleted; }

    std::int32_t m_nDailyChallengesCompleted = 0;
};

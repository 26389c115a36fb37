// Stand-in: the game's notification rules as far as the daily challenges page tells them of a
// collected reward; it only counts the rewards. No pre-prompt is queued.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cLocalNotificationRules : public engine::Component {
public:
    void SetDailyChallengeCompleted() { ++m_nDailyChallengesCompleted; }

    std::int32_t m_nDailyChallengesCompleted = 0;
};

// The daily-challenge reminder: on going to the background, one notification some hours after the
// challenges refresh, with one of the message options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class cLocalNotificationDailyChallenge : public engine::Component {
public:
    std::vector<std::string> m_NotificationOptions;
    std::int32_t m_PostRefreshRequestTime = 10800;

    void OnApplicationPause(bool paused) override;
};

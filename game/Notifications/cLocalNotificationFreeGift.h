// The free-gift reminders: on going to the background, one when the next gift is ready (unless it
// already is) and a second some hours later, each with a message option, two different when there
// are several.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class cLocalNotificationFreeGift : public engine::Component {
public:
    std::vector<std::string> m_NotificationOptions;
    std::int32_t m_SecondRequestTime = 10800;

    void OnApplicationPause(bool paused) override;
};

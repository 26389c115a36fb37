// One notification channel the game registers: its id is the enumeration's name, its name and
// description are localisation terms.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Notifications/IChannel.h"

class cLocalNotificationChannel : public Kelvane::Notifications::IChannel {
public:
    enum class NotificationChannels : std::int32_t { General = 0, FreeGift = 1, DailyChallenge = 2 };

    NotificationChannels ChannelId = NotificationChannels::General;
    std::string ChannelName;
    std::string ChannelDescription;
    Kelvane::Notifications::Importance Importance = Kelvane::Notifications::Importance::DEFAULT;

    static std::string ToString(NotificationChannels channel);

    std::string Id() const override { return ToString(ChannelId); }
    std::string Name() const override;
    std::string Description() const override;
    Kelvane::Notifications::Importance GetImportance() const override { return Importance; }
};

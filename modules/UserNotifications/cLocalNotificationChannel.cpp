/*
 * Gives each channel its id string and resolves its name and description on every call, so they
 * follow the current language; a value outside the enumeration reads as "General".
 */
#include "modules/UserNotifications/cLocalNotificationChannel.h"

#include "modules/UserNotifications/NotificationTerms.h"

std::string cLocalNotificationChannel::ToString(NotificationChannels channel) {
    switch (channel) {
        case NotificationChannels::FreeGift: return "FreeGift";
        case NotificationChannels::DailyChallenge: return "DailyChallenge";
        case NotificationChannels::General: break;
    }
    return "General";
}

std::string cLocalNotificationChannel::Name() const { return NotificationTerms::Resolve(ChannelName); }

std::string cLocalNotificationChannel::Description() const { return NotificationTerms::Resolve(ChannelDescription); }

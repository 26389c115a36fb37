// Places a notification's fire time from the local time at which the timer is made: some seconds
// from now, or a time of day plus some seconds. A speed-up factor above 1 divides the delay (tests).
#pragma once

#include <cstdint>

#include "framework/Notifications/Notification.h"
#include "platform/engine/LocalTime.h"

namespace Kelvane::Notifications {

class NotificationTimer {
public:
    NotificationTimer(Notification& notification, std::int32_t speedUpFactor,
                      engine::LocalTime localTime = engine::LocalTime::Now());

    void FromNow(std::int64_t seconds);
    // Today's h:m plus `seconds` (so a passed h:m with a day's seconds gives tomorrow's).
    void FromTimeOfDay(std::int32_t hourOfDay, std::int32_t minuteOfHour, std::int64_t seconds);

private:
    std::int64_t SpedUp(std::int64_t seconds) const { return _speedUpFactor > 1 ? seconds / _speedUpFactor : seconds; }

    Notification* _notification;
    engine::LocalTime _localTime;
    std::int32_t _speedUpFactor;
};

}  // namespace Kelvane::Notifications

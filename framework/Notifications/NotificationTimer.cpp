/*
 * Computes a delay in seconds relative to the stored local time, shortens it by the speed-up
 * factor and writes the result into the caller's notification, which must outlive the timer.
 */
#include "framework/Notifications/NotificationTimer.h"

namespace Kelvane::Notifications {

NotificationTimer::NotificationTimer(Notification& notification, std::int32_t speedUpFactor, engine::LocalTime localTime)
    : _notification(&notification), _localTime(localTime), _speedUpFactor(speedUpFactor) {}

void NotificationTimer::FromNow(std::int64_t seconds) { _notification->FireTime = _localTime.AddSeconds(SpedUp(seconds)); }

void NotificationTimer::FromTimeOfDay(std::int32_t hourOfDay, std::int32_t minuteOfHour, std::int64_t seconds) {
    // Negative once the time has passed: 8:00 asked at 20:00 gives -43200, and a day's 86400
    // seconds make it 43200, twelve hours ahead.
    const std::int64_t offset = static_cast<std::int64_t>(hourOfDay) * 3600 + static_cast<std::int64_t>(minuteOfHour) * 60 -
                                _localTime.SecondsOfDay();
    _notification->FireTime = _localTime.AddSeconds(SpedUp(seconds + offset));
}

}  // namespace Kelvane::Notifications

/*
 * On a pause, adds the time left until the challenges refresh to a fixed delay and books one
 * randomly chosen message for then.
 */
#include "game/Notifications/cLocalNotificationDailyChallenge.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "localisation/ScriptLocalization.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Random.h"

void cLocalNotificationDailyChallenge::OnApplicationPause(bool paused) {
    cUserNotificationManager* notifications = Main::UserNotificationManager.get();
    if (!paused || !notifications || !Main::DailyChallengeManager || !notifications->CanScheduleNotifications() ||
        m_NotificationOptions.empty())
        return;
    // Summed in 64 bits so that it cannot overflow: 3600 seconds left and the default delay give
    // 14400.
    const auto t = static_cast<std::int64_t>(m_PostRefreshRequestTime) +
                   static_cast<std::int64_t>(Main::DailyChallengeManager->GetChallengeTimeRemaining());
    if (t <= 0) return;
    // The size is an exclusive upper end: three options give index 0, 1 or 2.
    const auto option = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_NotificationOptions.size())));
    notifications->AddNewNotification(ScriptLocalization::Notification::Daily1(), "Daily Challenge",
                                      m_NotificationOptions[option], t,
                                      cLocalNotificationChannel::NotificationChannels::DailyChallenge, false, false);
}

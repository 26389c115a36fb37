/*
 * On a pause, works out the seconds until the next gift, books a reminder for that time unless the
 * gift is ready, then books a second one a fixed time later. Both times build on the same t.
 */
#include "game/Notifications/cLocalNotificationFreeGift.h"

#include <optional>

#include "framework/Runtime/Main.h"
#include "game/Managers/cFreeGiftManager.h"
#include "localisation/ScriptLocalization.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Random.h"

namespace {

// A gift due within this many seconds is reminded of a little later, so it is surely ready.
constexpr std::int64_t kSoonSeconds = 30;
constexpr std::int64_t kSoonDelay = 180;

}  // namespace

void cLocalNotificationFreeGift::OnApplicationPause(bool paused) {
    cUserNotificationManager* notifications = Main::UserNotificationManager.get();
    if (!paused || !notifications || !Main::FreeGiftManager || !notifications->CanScheduleNotifications() ||
        m_NotificationOptions.empty())
        return;
    const int count = static_cast<int>(m_NotificationOptions.size());
    const bool ready = Main::FreeGiftManager->IsFreeGiftReady();
    std::int64_t t = ready ? 0 : Main::FreeGiftManager->GetTimeTillNextFreeGift(true);
    // A gift due in 12 seconds is reminded of after 180; one due in exactly 30 keeps its time.
    if (t >= 1 && t < kSoonSeconds) t = kSoonDelay;
    const std::string title = ScriptLocalization::Notification::FreeGift();
    constexpr auto channel = cLocalNotificationChannel::NotificationChannels::FreeGift;
    std::optional<int> first;
    if (!ready && t != 0) {
        first = engine::Random::Range(0, count);
        notifications->AddNewNotification(title, "Free Gift", m_NotificationOptions[static_cast<std::size_t>(*first)], t,
                                          channel, true, false);
    }
    // Asked again because the first booking may have changed the answer.
    if (!notifications->CanScheduleNotifications()) return;
    int second = engine::Random::Range(0, count);
    // Steps to the next option, wrapping round: with three options, 2 drawn twice becomes 0. A
    // single option stays the same.
    if (first && second == *first) second = (second + 1) % count;
    // For a ready gift t is 0, so the delay counts from now.
    notifications->AddNewNotification(title, "Free Gift", m_NotificationOptions[static_cast<std::size_t>(second)],
                                      t + m_SecondRequestTime, channel, true, false);
}

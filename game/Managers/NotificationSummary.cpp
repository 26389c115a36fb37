// Adds the game's notification permission status and how many notifications are scheduled on the
// device ("notifications") to the headless run's summary.
#include "framework/Runtime/Main.h"
#include "game/Managers/RunSummary.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/notifications/NotificationCenter.h"

namespace {

const char* StatusName(cUserNotificationManager::ePermissionStatus status) {
    switch (status) {
        case cUserNotificationManager::ePermissionStatus::GRANTED: return "GRANTED";
        case cUserNotificationManager::ePermissionStatus::DENIED: return "DENIED";
        case cUserNotificationManager::ePermissionStatus::NOT_REQUESTED: break;
    }
    return "NOT_REQUESTED";
}

const bool g_notificationsField = RunSummary::Register("notifications", []() -> nlohmann::ordered_json {
    cUserNotificationManager* manager = Main::UserNotificationManager.get();
    if (!manager) return nullptr;
    manager->RefreshPermissionStatus();
    return {{"status", StatusName(manager->m_PermissionsGranted)},
            {"scheduled", notifications::NotificationCenter::Scheduled().size()}};
});

}  // namespace

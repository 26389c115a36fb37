/*
 * Ties the game's stored permission status to the system's notification service. Awake registers
 * the manager and its channels, and Start either asks the system at once or reads the stored
 * status and leaves the asking to the pre-prompt. The title state offers that pre-prompt through
 * the rules component, and the player's answer is written to PlayerPrefs. Scheduling rereads that
 * status each time.
 */
#include "modules/UserNotifications/cUserNotificationManager.h"

#include <chrono>
#include <stdexcept>

#include "framework/Runtime/Main.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/UserNotifications/cLocalNotificationRules.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

using engine::PlayerPrefs;
using Kelvane::Notifications::Notification;

void cUserNotificationManager::Awake() {
    Main::UserNotificationManager = this;
    m_Rules = gameObject().GetComponent<cLocalNotificationManagerRules>();
    if (m_CancelAllScheduledNotificationsOnGameStart) Notification::CancelAll();
    std::vector<const Kelvane::Notifications::IChannel*> channels;
    // Taken by reference so that the pointers address the stored channels and not a loop copy.
    for (const cLocalNotificationChannel& channel : m_LocalNotificationChannels) channels.push_back(&channel);
    try {
        Notification::InitialiseChannels(channels);
    } catch (const std::out_of_range& e) {
        // A channel setup that throws this is logged, and startup goes on.
        engine::Log::Exception(e, this);
    }
}

void cUserNotificationManager::Start() {
    if (m_Rules) m_Rules->SetupRules();
    m_TimeLastAsked = PlayerPrefs::GetInt(PREFS_LAST_ASKED, 0);
    PlayerPrefs::SetInt(PREFS_LAST_ASKED, m_TimeLastAsked);
    if (!m_RequestPermissionsBeforeShowing)
        StartRoutine(RequestAuthorization(false));
    else
        RefreshPermissionStatus();
}

void cUserNotificationManager::OnDestroy() {
    // Clears the global only while it still points here, so destroying an older manager does not
    // unregister its successor.
    if (Main::UserNotificationManager.get() == this) Main::UserNotificationManager = nullptr;
}

void cUserNotificationManager::OnApplicationPause(bool paused) {
    if (paused)
        ScheduleLocalNotifications();
    else
        CancelAllNotifications();
}

void cUserNotificationManager::RefreshPermissionStatus() {
    if (!PlayerPrefs::HasKey(PREFS_PERMISSIONS))
        PlayerPrefs::SetInt(PREFS_PERMISSIONS, static_cast<int>(ePermissionStatus::NOT_REQUESTED));
    const int stored = PlayerPrefs::GetInt(PREFS_PERMISSIONS);
    // Any stored value other than 1 or 0 counts as not requested.
    m_PermissionsGranted = stored == 1    ? ePermissionStatus::GRANTED
                           : stored == 0 ? ePermissionStatus::DENIED
                                         : ePermissionStatus::NOT_REQUESTED;
}

bool cUserNotificationManager::CanScheduleNotifications() {
    RefreshPermissionStatus();
    return !m_RequestPermissionsBeforeShowing || m_PermissionsGranted == ePermissionStatus::GRANTED;
}

cLocalNotificationRules* cUserNotificationManager::GetLocalNotificationRules() const {
    if (Main::UserNotificationManager.get() != this) return nullptr;
    return dynamic_cast<cLocalNotificationRules*>(m_Rules.get());
}

bool cUserNotificationManager::ShowLocalNotificationRequestPopup() {
    if (Main::UserNotificationManager.get() != this || !m_Rules) return false;
    RefreshPermissionStatus();
    // Must come before the rules are asked: cLocalNotificationRules clears its queued prompt when
    // asked, so asking early would use it up without showing anything.
    if (!m_RequestPermissionsBeforeShowing || m_PermissionsGranted == ePermissionStatus::GRANTED) return false;
    const bool pass = m_PermissionsGranted == ePermissionStatus::NOT_REQUESTED ? m_Rules->PassRulesForFirstRequest()
                                                                               : m_Rules->PassRulesForReRequest();
    if (!pass) return false;
    if (m_RequestPermissionAction) m_RequestPermissionAction();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::UtcNow().time_since_epoch()).count();
    m_TimeLastAsked = static_cast<std::int32_t>(now);
    PlayerPrefs::SetInt(PREFS_LAST_ASKED, m_TimeLastAsked);
    return true;
}

void cUserNotificationManager::PlayerResponse_AllowNotifications() {
    RefreshPermissionStatus();
    // The status was reread above, so the system is asked only if it was not yet GRANTED. The
    // game's own status becomes GRANTED without waiting for the system's answer.
    if (m_PermissionsGranted != ePermissionStatus::GRANTED) StartRoutine(RequestAuthorization(true));
    m_PermissionsGranted = ePermissionStatus::GRANTED;
    PlayerPrefs::SetInt(PREFS_PERMISSIONS, static_cast<int>(m_PermissionsGranted));
}

void cUserNotificationManager::PlayerResponse_DenyNotifications() {
    m_PermissionsGranted = ePermissionStatus::DENIED;
    PlayerPrefs::SetInt(PREFS_PERMISSIONS, static_cast<int>(m_PermissionsGranted));
    cAnalyticsManager::LogNotificationsAllowed(false, false);
}

engine::Routine cUserNotificationManager::RequestAuthorization(bool respond) {
    if (!Main::VurnApp)
        engine::Log::Info(
            "Can not find VurnApp Game object! Ensure it is loaded as part of the loading scene and that it has a high "
            "script execution order");
    co_await Notification::RequestAuthorization();
    // Read after the wait, so it reflects the outcome of the request.
    const bool allowed = Notification::AlertsEnabled();
    // The request made at startup ends here, without a report or a follow-up to a refusal.
    if (!respond) co_return;
    cAnalyticsManager::LogNotificationsAllowed(true, allowed);
    if (!allowed && Main::VurnApp) Main::VurnApp->RespondToNotificationsNotAuthorized();
}

void cUserNotificationManager::CancelAllNotifications() {
    // The game-start switch governs this too: with it off, returning to the foreground leaves
    // scheduled notifications in place.
    if (m_CancelAllScheduledNotificationsOnGameStart) Notification::CancelAll();
}

void cUserNotificationManager::ScheduleNotification(const Notification& notification) {
    if (CanScheduleNotifications()) notification.ScheduleSelf();
}

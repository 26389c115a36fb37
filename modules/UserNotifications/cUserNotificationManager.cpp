#include "modules/UserNotifications/cUserNotificationManager.h"

#include "framework/Runtime/Main.h"

void cUserNotificationManager::Awake() { Main::UserNotificationManager = this; }

bool cUserNotificationManager::ShowLocalNotificationRequestPopup() {
    const bool due = m_QueuePopup;
    m_QueuePopup = false;
    return due;
}

void cUserNotificationManager::PlayerResponse_AllowNotifications() { m_bNotificationsAllowed = true; }

void cUserNotificationManager::PlayerResponse_DenyNotifications() { m_bNotificationsAllowed = false; }

#include "modules/UserNotifications/cUserNotificationManager.h"

#include "framework/Runtime/Main.h"
#include "modules/UserNotifications/cLocalNotificationRules.h"
#include "platform/engine/GameObject.h"

void cUserNotificationManager::Awake() { Main::UserNotificationManager = this; }

cLocalNotificationRules* cUserNotificationManager::GetLocalNotificationRules() {
    if (!Main::UserNotificationManager) return nullptr;
    return Main::UserNotificationManager->gameObject().GetComponent<cLocalNotificationRules>();
}

bool cUserNotificationManager::ShowLocalNotificationRequestPopup() {
    const bool due = m_QueuePopup;
    m_QueuePopup = false;
    return due;
}

void cUserNotificationManager::PlayerResponse_AllowNotifications() { m_bNotificationsAllowed = true; }

void cUserNotificationManager::PlayerResponse_DenyNotifications() { m_bNotificationsAllowed = false; }

cLocalNotificationRules* cUserNotificationManager::GetLocalNotificationRules() const {
    return gameObject().GetComponent<cLocalNotificationRules>();
}

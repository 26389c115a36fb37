// Stand-in: local notifications as the permission pre-prompt alone, which the title raises when one
// is queued, and the answer its buttons give; no notification is scheduled.
#pragma once

#include <optional>

#include "platform/engine/Component.h"

class cLocalNotificationRules;

class cUserNotificationManager : public engine::Component {
public:
    void Awake() override;

    // The rules component on the manager's object; null without a registered manager or rules.
    static cLocalNotificationRules* GetLocalNotificationRules();

    // True when the pre-prompt is due and was shown.
    bool ShowLocalNotificationRequestPopup();
    // The pre-prompt's answers, recorded in m_bNotificationsAllowed (nothing asks the system yet).
    void PlayerResponse_AllowNotifications();
    void PlayerResponse_DenyNotifications();
    // The rules component on the manager's object, or null.
    cLocalNotificationRules* GetLocalNotificationRules() const;

    // A pre-prompt is due.
    bool m_QueuePopup = false;
    // Empty until the player answered the pre-prompt.
    std::optional<bool> m_bNotificationsAllowed;
};

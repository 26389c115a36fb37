// The rules that decide when the notification pre-prompt is shown, on the notification manager's
// object; a game derives its own.
#pragma once

#include "platform/engine/Component.h"

class cLocalNotificationManagerRules : public engine::Component {
public:
    virtual void SetupRules() = 0;
    // The pre-prompt may be shown to a player never asked / who refused before.
    virtual bool PassRulesForFirstRequest() = 0;
    virtual bool PassRulesForReRequest() = 0;
    // Runs after the manager scheduled its notifications on pause.
    virtual void ScheduleNotifications() = 0;
};

// Local notifications: the permission pre-prompt that the title raises when its rules pass.
#pragma once

#include "platform/engine/Component.h"

class cUserNotificationManager : public engine::Component {
public:
    void Awake() override;

    // True when the pre-prompt is due and was shown.
    bool ShowLocalNotificationRequestPopup();

    // A pre-prompt is due.
    bool m_QueuePopup = false;
};

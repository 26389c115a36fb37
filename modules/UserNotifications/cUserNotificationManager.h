// Stand-in: local notifications as the permission pre-prompt alone, which the title raises when one
// is queued; no notification is scheduled.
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

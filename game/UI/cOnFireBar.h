// The run display's on-fire meter: fills with knockouts, then drains while the player is on fire.
// The running back resets it with the player and reads how long the fire still burns.
#pragma once

#include "platform/engine/Component.h"

class cOnFireBar : public engine::Component {
public:
    // Not on fire, timers 0; object generation's on-fire rates off; the player's fire off.
    void ResetBar();
    // Seconds of on-fire left.
    float GetTimer() const { return m_fOnFireTimer; }

    bool m_bOnFire = false;
    float m_fOnFireTimer = 0;
};

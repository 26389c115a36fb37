// On the capsule machine: hands the machine animation's events (sound, ball open, complete) to
// the capsule draw page.
#pragma once

#include "platform/engine/Component.h"

class cPremiumGatchaAnimationEvents : public engine::Component {
public:
    void Awake() override;

    void AnimationComplete();
    void GatchaBallOpen();
    void PlaySFX();
};

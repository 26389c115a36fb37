// On the gift box: hands the box animation's events to the free-gift page.
#pragma once

#include "platform/engine/Component.h"

class cFreeGiftAnimationEvents : public engine::Component {
public:
    void Awake() override;

    void AnimationComplete();
    void Flash() {}
};

// Receives the sound cues that the character animations call by name: the landing thud and the
// player's negative line after a tackle.
#pragma once

#include "platform/engine/Component.h"

class cCharacterAnimationEvents : public engine::Component {
public:
    void PlayLandSFX();
    // The negative line of the player this model belongs to.
    void PlayNegativeVO();

    // Registers the two cues as engine messages, which is how animation events arrive.
    void Awake() override;
};

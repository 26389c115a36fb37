// Stand-in: the character-won page's controller as the capsule button needs it: whether the award
// it shows came from a video draw.
#pragma once

#include "platform/engine/Component.h"

class cCharacterUnlockedScreen : public engine::Component {
public:
    bool m_bVideoAdGacha = false;
};

// Stand-in: the capsule-draw page, answering only whether the player has just come back from it to
// the results.
#pragma once

#include "platform/engine/Component.h"

class cPremiumGatchaScreen : public engine::Component {
public:
    static inline bool m_bComeFromGacha = false;
};

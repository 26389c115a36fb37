// Stand-in: the capsule-draw page's controller as the buttons need it: whether the page was left
// for the results page (m_bComeFromGacha) and the pay button's draw, which has no capsule to open
// yet and logs that.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

class cPremiumGatchaScreen : public engine::Component {
public:
    bool m_bComeFromGacha = false;

    void AttemptToOpenGatcha() { engine::Log::Info("cPremiumGatchaScreen: no capsule draw yet"); }
};

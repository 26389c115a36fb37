// Stand-in: the capsule-draw page as the results page and the buttons need it: whether the results
// page is being shown again after leaving this page (m_bComeFromGacha), and the pay button's draw,
// which has no capsule to open yet and logs that; with no flash effect yet, the won page's reset of
// it does nothing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

class cPremiumGatchaScreen : public engine::Component {
public:
    static inline bool m_bComeFromGacha = false;

    void AttemptToOpenGatcha() { engine::Log::Info("cPremiumGatchaScreen: no capsule draw yet"); }
    void ResetFlashFX() {}
};

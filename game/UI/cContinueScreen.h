// Stand-in: the continue page's controller as the continue buttons need it: whether its countdown
// is still live; a button that leaves the page through a purchase or a video clears it.
#pragma once

#include "platform/engine/Component.h"

class cContinueScreen : public engine::Component {
public:
    bool m_bActive = false;
};

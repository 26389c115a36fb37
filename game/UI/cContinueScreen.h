// Stand-in: the continue page's component as far as the field's tap router reaches it: a tap on the
// field while the page is up. It has no countdown to hurry, so the tap changes nothing.
#pragma once

#include "platform/engine/Component.h"

class cContinueScreen : public engine::Component {
public:
    // A tap on the field while the page is up.
    void TappedScreen();
};

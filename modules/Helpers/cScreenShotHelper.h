// Stand-in: the share screenshot taken from the interface camera, of a kind named by the button
// that asked for it; it only logs the request, as there is no share sheet to hand a picture to.
#pragma once

#include "modules/UI/cButton.h"
#include "platform/engine/Component.h"

class cScreenShotHelper : public engine::Component {
public:
    void TakeScreenshot(cButton::eButton kind);
};

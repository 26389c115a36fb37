// The gift box standing on the field in front of the title: it hands itself to the title screen,
// which shows it while a free gift is ready; a tap on its collider (tagged "FreeGift") opens the gift.
#pragma once

#include "platform/engine/Component.h"

class cTitleScreenFreeGiftBox : public engine::Component {
public:
    // The title page exists by then: its page is built before the stadium places the box.
    void Awake() override;
};

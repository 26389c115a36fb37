// Stand-in: the game's notification rules as far as the free gift tells them of a collected gift;
// they keep no count yet and never queue the pre-prompt.
#pragma once

#include "platform/engine/Component.h"

class cLocalNotificationRules : public engine::Component {
public:
    // A free gift has been collected.
    void SetFreeGiftGiven() {}
};

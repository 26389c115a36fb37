// Stand-in: the free gift's timer, answering only whether a gift is ready; none ever is.
#pragma once

#include "platform/engine/Component.h"

class cFreeGiftManager : public engine::Component {
public:
    static bool IsFreeGiftReady() { return false; }
};

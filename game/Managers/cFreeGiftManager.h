// Stand-in: the timed free gift as far as the title's gift box asks: whether the gift is ready,
// a field that callers set. No countdown runs and no gift is handed out.
#pragma once

#include "platform/engine/Component.h"

class cFreeGiftManager : public engine::Component {
public:
    // Registers as the registry's free-gift manager.
    void Awake() override;

    bool IsFreeGiftReady() const { return m_bFreeGiftReady; }

    bool m_bFreeGiftReady = false;
};

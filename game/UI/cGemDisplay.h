// Stand-in: the gem counter that stays on screen over the title, the run and the reward screens; it
// takes the store or the in-run look and draws nothing.
#pragma once

#include "platform/engine/Component.h"

class cGemDisplay : public engine::Component {
public:
    // The store look between runs (true) or the in-run look (false).
    void GemStoreActive(bool active);
};

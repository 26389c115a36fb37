// Stand-in: the character-select page's controller as its accept button needs it; there is no
// browsed character to equip yet, so accepting logs that.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

class cCharacterSelectScreen : public engine::Component {
public:
    void Accept() { engine::Log::Info("cCharacterSelectScreen: no character browsed to equip"); }
};

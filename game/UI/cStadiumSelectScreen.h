// Stand-in: the stadium-select page's controller as its leave and accept buttons need it; there is
// no browsed stadium yet, so leaving (accept true or false) changes nothing and logs the choice.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

class cStadiumSelectScreen : public engine::Component {
public:
    void Exit(bool accept) {
        engine::Log::Info(accept ? "cStadiumSelectScreen: accepted, no stadium browsed"
                                 : "cStadiumSelectScreen: left, no stadium browsed");
    }
};

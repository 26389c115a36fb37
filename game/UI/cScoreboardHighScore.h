// Stand-in: the high-score text on the stadium's scoreboard in the 3D scene; refreshing it draws
// nothing.
#pragma once

#include "platform/engine/Component.h"

class cScoreboardHighScore : public engine::Component {
public:
    // Shows the saved high score.
    void RefreshText();
};

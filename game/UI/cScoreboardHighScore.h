// The high-score text on the stadium's scoreboard in the 3D scene.
#pragma once

#include "platform/engine/Component.h"

class cScoreboardHighScore : public engine::Component {
public:
    // Shows the saved high score.
    void RefreshText();
};

// The high-score text on the stadium's scoreboard in the 3D scene: the saved best as a plain number,
// refreshed by the game manager each time the title comes up.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class TextMesh;
}

class cScoreboardHighScore : public engine::Component {
public:
    // Shows the saved high score.
    void RefreshText();

    // Stores itself in the game manager, takes its text and refreshes it.
    void Awake() override;

    engine::Ref<engine::TextMesh> m_Text;
};

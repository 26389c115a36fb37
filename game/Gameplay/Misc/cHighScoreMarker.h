// The marker at the player's high score: when the player runs past it the crowd cheers, it
// celebrates and the player calls out the new record.
#pragma once

#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class cHighScoreMarker : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    // The celebration is hidden again whenever the marker goes back to its pool.
    void OnDisable() override;

    // Set on the template.
    engine::Ref<engine::GameObject> m_HighScorePFX;
};

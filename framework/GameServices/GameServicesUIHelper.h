// Shows the sign-in controls while the game services hint that the player should sign in, and the
// signed-in controls otherwise; follows the hint while enabled.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Varnel::UI {

class GameServicesUIHelper : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> m_NotSignedInObjects;
    std::vector<engine::Ref<engine::GameObject>> m_SignedInObjects;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateUI();

private:
    engine::Subscription m_HintChanged;
};

}  // namespace Varnel::UI

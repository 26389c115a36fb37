// The on/off look of a settings button: the "on" sprite shows exactly while the player setting the
// button toggles is set, the "off" sprite otherwise; it follows every press of the button.
#pragma once

#include "modules/UI/cButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class cButtonToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_ToggleOnSprite;
    engine::Ref<engine::GameObject> m_ToggleOffSprite;
    cButton::eButton m_ButtonType = cButton::eButton::NOT_SET;

    void OnEnable() override { Refresh(); }
    // Listens after the button's own press handler, so the refresh sees the new setting.
    void Start() override;

    void Refresh();

private:
    engine::Subscription m_Click;
};

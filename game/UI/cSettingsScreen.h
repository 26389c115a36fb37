// The settings page's controller: its haptic toggle shows only on a device that supports feedback,
// and then the haptics-off marker shows exactly while the player has feedback turned off. Quality
// chosen on the page is applied by the game manager once the page has closed.
#pragma once

#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class cSettingsScreen : public engine::Component, public IAwake {
public:
    engine::Ref<engine::GameObject> m_HapticDisabledHolder;
    engine::Ref<engine::GameObject> m_HapticButton;

    void Refresh();

    // IAwake: registers as the registry's settings screen.
    void OnAwake() override;
    void OnEnable() override { Refresh(); }
};

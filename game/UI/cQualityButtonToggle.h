// The quality button's caption: the name of the level chosen on the settings page (applied when
// the page closes), refreshed when shown and after every press of the button.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}

class cQualityButtonToggle : public engine::Component {
public:
    engine::Ref<engine::Label> m_Text;

    void OnEnable() override { Refresh(); }
    // Listens after the button's own press handler, so the refresh sees the new level.
    void Start() override;

    void Refresh();

private:
    engine::Subscription m_Click;
};

// The run page's pause control: its image shows only when there are daily challenges, since pausing
// shows them as the pause page. The pause itself is the control's button.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

class cInGamePauseButton : public engine::Component {
public:
    void OnEnable() override;

    engine::Ref<engine::Image> m_Image;
};

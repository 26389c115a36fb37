// The run page's own component: the give-stars control stays hidden each time the page comes up.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class cGameplayScreen : public engine::Component {
public:
    void OnEnable() override;

    bool m_GiveStars = false;
    engine::Ref<engine::GameObject> m_GiveStarsButton;
};

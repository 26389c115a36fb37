// The training dummy of the tutorial: a spin knocks it over to one side. It never tackles and never
// stops being there.
#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class cTrainingDummy : public engine::Component {
public:
    // Falls to the left for direction -1, to the right otherwise.
    void Collided(float direction);

    void Awake() override;

    engine::Ref<engine::Animator> m_Animator;
    int ANIM_TACKLEDBLEND = engine::Animator::StringToHash("TackledBlend");
    int ANIM_TACKLED = engine::Animator::StringToHash("Tackled");
};

// The behaviour on a promotion panel's end state after hiding: entering it tells the panel its hide
// animation is over, so the videos stop.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/StateMachineBehaviour.h"

class cCrossPromoVideoDisplay;

class cCrossPromoVideoStaticOff : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    // Found on the animator's object on first use.
    engine::Ref<cCrossPromoVideoDisplay> m_CurrentDisplay;
};

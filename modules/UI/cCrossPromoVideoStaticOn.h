// The behaviour on a promotion panel's shown state: it only finds the panel, which needs nothing
// when its show animation ends.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/StateMachineBehaviour.h"

class cCrossPromoVideoDisplay;

class cCrossPromoVideoStaticOn : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    // Found on the animator's object on first use.
    engine::Ref<cCrossPromoVideoDisplay> m_CurrentDisplay;
};

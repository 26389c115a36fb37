// The behaviour on a page controller's state entered when the out-transition has played: every
// frame there it completes the page's out-transition, which stops the animator.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/StateMachineBehaviour.h"

class cPage;

class cPageStaticOff : public engine::StateMachineBehaviour {
public:
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    // Found on the animator's object on first use.
    engine::Ref<cPage> m_CurrentPage;
};

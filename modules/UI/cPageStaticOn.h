// The behaviour on a page controller's state entered when the in-transition has played: every
// frame there it completes the page's in-transition, which acts once.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/StateMachineBehaviour.h"

class cPage;

class cPageStaticOn : public engine::StateMachineBehaviour {
public:
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    // Found on the animator's object on first use.
    engine::Ref<cPage> m_CurrentPage;
};

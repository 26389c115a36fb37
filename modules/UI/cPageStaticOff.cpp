/*
 * Looks the page up through the animator's object until one is found, then passes every state
 * update to it.
 */
#include "modules/UI/cPageStaticOff.h"

#include "modules/UI/cPage.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

void cPageStaticOff::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!m_CurrentPage) m_CurrentPage = animator.gameObject().GetComponent<cPage>();
    if (m_CurrentPage) m_CurrentPage->TransitionOutComplete();
}

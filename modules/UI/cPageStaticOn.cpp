/*
 * Keeps the page once it is found on the animator's object and reports to it on every state
 * update.
 */
#include "modules/UI/cPageStaticOn.h"

#include "modules/UI/cPage.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

void cPageStaticOn::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!m_CurrentPage) m_CurrentPage = animator.gameObject().GetComponent<cPage>();
    if (m_CurrentPage) m_CurrentPage->TransitionInComplete();
}

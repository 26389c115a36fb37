/*
 * Looks up the promotion display on the animator's object when the state is entered and keeps it
 * for later entries.
 */
#include "modules/UI/cCrossPromoVideoStaticOn.h"

#include "modules/UI/cCrossPromoVideoDisplay.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

void cCrossPromoVideoStaticOn::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!m_CurrentDisplay) m_CurrentDisplay = animator.gameObject().GetComponent<cCrossPromoVideoDisplay>();
}

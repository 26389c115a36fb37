/*
 * A hit sets the fall's blend before firing its trigger, on the animator found in Awake.
 */
#include "game/Gameplay/Misc/cTrainingDummy.h"

#include "platform/engine/GameObject.h"

void cTrainingDummy::Collided(float direction) {
    if (!m_Animator) return;
    // Only exactly -1 gives 0; a direction of 0 gives 1.
    m_Animator->SetFloat(ANIM_TACKLEDBLEND, direction == -1 ? 0.f : 1.f);
    m_Animator->SetTrigger(ANIM_TACKLED);
}

void cTrainingDummy::Awake() { m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true); }

/*
 * Hides the give-stars control on every enable, whatever m_GiveStars says.
 */
#include "game/UI/cGameplayScreen.h"

#include "platform/engine/GameObject.h"

void cGameplayScreen::OnEnable() {
    if (m_GiveStarsButton) m_GiveStarsButton->SetActive(false);
}

/*
 * Decides only on enable, so later changes to the challenges show next time; no manager counts as
 * no challenges.
 */
#include "game/UI/cInGamePauseButton.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "platform/engine/Image.h"

void cInGamePauseButton::OnEnable() {
    if (m_Image) m_Image->SetEnabled(Main::DailyChallengeManager && Main::DailyChallengeManager->HasChallenges());
}

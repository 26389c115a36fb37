#include "game/UI/cOnFireBar.h"

#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"

void cOnFireBar::ResetBar() {
    m_bOnFire = false;
    m_fOnFireTimer = 0;
    if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->m_bUseOnFireRates = false;
    if (Main::GameManager && Main::GameManager->m_RunningBack) Main::GameManager->m_RunningBack->SetOnFire(false);
}

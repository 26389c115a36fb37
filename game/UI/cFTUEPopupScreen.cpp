#include "game/UI/cFTUEPopupScreen.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "modules/Audio/cAudioManager.h"

void cFTUEPopupScreen::Setup(std::int32_t popupNumber) {
    m_CurrentPopup = popupNumber;
    if (popupNumber != WELL_DONE) return;
    if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->SetFTUEComplete();
    if (Main::GameManager && Main::GameManager->m_RunningBack) Main::GameManager->m_RunningBack->m_bInputLocked = false;
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_GO);
}

void cFTUEPopupScreen::Awake() {
    if (Main::GameManager) Main::GameManager->m_GameplayFTUEScreen = this;
}

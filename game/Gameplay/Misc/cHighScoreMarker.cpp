/*
 * Reacts when a body tagged "Player" enters the trigger. The sound, the effect object and the
 * player's call are guarded separately, so a missing one does not stop the others.
 */
#include "game/Gameplay/Misc/cHighScoreMarker.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterAudio.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cGameManager.h"
#include "modules/Audio/cAudioManager.h"

void cHighScoreMarker::OnTriggerEnter(engine::Collider& other) {
    if (!other.attachedBody().CompareTag("Player")) return;
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_HIGHSCORE);
    if (m_HighScorePFX) m_HighScorePFX->SetActive(true);
    cRunningBack* player = Main::GameManager ? Main::GameManager->m_RunningBack.get() : nullptr;
    if (player && player->m_CharacterAudio) player->m_CharacterAudio->TryPlayHighscoreSFX();
}

void cHighScoreMarker::OnDisable() {
    // Undoes the activation in OnTriggerEnter, so a reused marker starts with its effect hidden.
    if (m_HighScorePFX) m_HighScorePFX->SetActive(false);
}

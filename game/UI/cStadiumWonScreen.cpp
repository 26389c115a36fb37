/*
 * Fills the page from the last awarded stadium and builds one figure for each slot that has a
 * character and a holder. OnEnable stores each figure's character object in its slot, and
 * OnDisable uses that reference to destroy it, so the two must stay paired.
 */
#include "game/UI/cStadiumWonScreen.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/Managers/cStadiumManager.h"
#include "game/UI/CharacterFigure.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Object.h"

const int cStadiumWonScreen::Skin = engine::Animator::StringToHash("_skin");

void cStadiumWonScreen::OnEnable() {
    const cStadiumManager::Stadium stadium =
        Main::StadiumManager ? Main::StadiumManager->GetLastAwardedStadium() : cStadiumManager::Stadium{};
    // With no awarded stadium the page is left as it was, and neither the achievement nor the
    // sound is triggered.
    if (!stadium) return;
    if (m_StadiumNameText) m_StadiumNameText->SetText(ScriptLocalization::Get(stadium->m_Name));
    for (std::size_t i = 0; i < m_UnlockedStadiumPlayers.size(); ++i) {
        cStadiumSelectItem::cStadiumPlayers& slot = m_UnlockedStadiumPlayers[i];
        // A set with fewer characters than slots leaves the rest unused: with three characters,
        // slots 0 to 2 are filled and later holders are switched off. Characters beyond the last
        // slot are not shown.
        const bool used = i < stadium->m_Characters.size() && stadium->m_Characters[i];
        if (slot.m_Holder) slot.m_Holder->SetActive(used);
        if (!used || !slot.m_Holder) continue;
        const cCharacterManager::Item& character = stadium->m_Characters[i];
        slot.m_Soomla = character->m_SoomlaID;
        engine::GameObject* figure = CharacterFigure::Place(character->m_CharacterPrefab, character->m_SoomlaID,
                                                            slot.m_Holder->transform(), {0, -30, 0}, {0, 180, 0}, 100);
        slot.m_CharacterObject = figure ? figure->GetComponentInChildren<cCharacterObject>(true) : nullptr;
    }
    using eAchievements = Varnel::SaveData::cSaveDataComponent_Achievements::cAchievements::eAchievements;
    if (Main::SaveDataComponentAchievements)
        Main::SaveDataComponentAchievements->SetAchievementProgress(eAchievements::LOCATION, 1.0f, false);
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_SETUNLOCKED);
}

void cStadiumWonScreen::OnDisable() {
    for (cStadiumSelectItem::cStadiumPlayers& slot : m_UnlockedStadiumPlayers) {
        if (slot.m_CharacterObject) engine::Destroy(slot.m_CharacterObject->gameObject());
        // Clearing the reference keeps a later OnDisable from destroying the same object again
        // when that slot was not refilled.
        slot.m_CharacterObject.Reset();
    }
}

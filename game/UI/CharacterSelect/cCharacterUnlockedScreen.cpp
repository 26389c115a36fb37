/*
 * Builds the whole page on enabling from one record, the last awarded character: figure, name,
 * rarity look and the object set for a new or a repeated award. The same pass plays the sound and,
 * for a new character only, reports to the daily challenge and the achievements. It also arms a
 * timer that Update runs down to start the figure's unlock. OnDisable destroys the figure, so it
 * is placed afresh at the next showing.
 */
#include "game/UI/CharacterSelect/cCharacterUnlockedScreen.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/CharacterFigure.h"
#include "game/UI/cPremiumGatchaScreen.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace {

// Accepts an unset reference, so a layout may leave out objects it does not use.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

const int cCharacterUnlockedScreen::Skin = engine::Animator::StringToHash("_skin");

void cCharacterUnlockedScreen::OnAwake() {
    if (Main::GameManager) Main::GameManager->m_CharacterUnlockedScreen = this;
}

void cCharacterUnlockedScreen::OnEnable() {
    cCharacterManager* characters = Main::CharacterManager.get();
    UnlockedCharacter = characters ? characters->LastAwardedCharacter() : nullptr;
    // Without an award nothing is placed, played or counted. A record also proves that the manager
    // exists, so the code below uses characters unchecked.
    if (!UnlockedCharacter) return;
    IsDuplicate = characters->LastAwardedCharacterIsDuplicate();

    if (m_CharacterHolder) {
        m_CharacterObject = CharacterFigure::Place(UnlockedCharacter->m_CharacterPrefab, UnlockedCharacter->m_SoomlaID,
                                                   m_CharacterHolder->transform(), {0, 0, 0}, {0, 0, 0}, 1);
        m_Unlock = m_CharacterObject ? m_CharacterObject->GetComponentInChildren<cCharacterObject>(true) : nullptr;
    }
    for (auto& object : m_CharacterUnlockedObjects) Show(object, !IsDuplicate);
    for (auto& object : m_CharacterDuplicateObjects) Show(object, IsDuplicate);

    // All three conditions must hold: a duplicate from a video draw gets no offer, nor does one
    // won after the last premium character was unlocked.
    const bool offer = !characters->HasUnlockedAllPremiumCharacters() && !m_bVideoAdGacha && IsDuplicate;
    Show(m_WatchAdButton, offer);
    m_bVideoOffered = offer;

    if (m_CharacterName) m_CharacterName->SetText(characters->GetCharacterName(UnlockedCharacter->m_SoomlaID));
    using eRarity = cCharacterManager::eRarity;
    const eRarity rarity = UnlockedCharacter->m_Rarity;
    Show(m_RarityTextCommon, rarity == eRarity::COMMON);
    Show(m_RarityTextRare, rarity == eRarity::RARE);
    Show(m_RarityTextEpic, rarity == eRarity::EPIC);
    // Any rarity other than EPIC or RARE takes the common colours, here and for the spinner.
    if (m_BkgGradient)
        m_BkgGradient->color = rarity == eRarity::EPIC ? m_BkgGradientEpic
                               : rarity == eRarity::RARE ? m_BkgGradientRare
                                                         : m_BkgGradientCommon;
    if (m_BkgSpinner)
        m_BkgSpinner->color = rarity == eRarity::EPIC ? m_BkgSpinnerEpic
                              : rarity == eRarity::RARE ? m_BkgSpinnerRare
                                                        : m_BkgSpinnerCommon;
    // Armed before the duplicate branch returns, so the unlock plays for duplicates too.
    m_fTimer = kUnlockDelay;

    // Duplicates leave here and so never advance the challenge or the achievements.
    if (IsDuplicate) {
        if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_DUPLICATECHARACTER);
        return;
    }
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_CHARACTER_REVEAL);
    if (Main::DailyChallengeManager)
        Main::DailyChallengeManager->IncreaseChallengeData(cDailyChallengeManager::eChallengeTypes::UNLOCK_CHARACTERS);
    using eAchievements = Varnel::SaveData::cSaveDataComponent_Achievements::cAchievements::eAchievements;
    // RARE and EPIC share one achievement; COMMON has its own.
    if (Main::SaveDataComponentAchievements)
        Main::SaveDataComponentAchievements->SetAchievementProgress(
            rarity == eRarity::COMMON ? eAchievements::NEWFRIENDS : eAchievements::OOHSHINY, 1.0f, false);
}

// A timer at zero means nothing is pending, so the unlock starts once per showing. With frames of
// 0.08 s the 0.2 s delay goes 0.12, 0.04, -0.04 and fires on the third.
void cCharacterUnlockedScreen::Update() {
    if (m_fTimer <= 0) return;
    m_fTimer -= engine::Time::deltaTime();
    if (m_fTimer > 0) return;
    m_fTimer = 0;
    if (m_Unlock) m_Unlock->Unlock();
}

void cCharacterUnlockedScreen::OnDisable() {
    if (Main::GameManager && Main::GameManager->m_PremiumGatcha) Main::GameManager->m_PremiumGatcha->ResetFlashFX();
    if (m_CharacterObject) engine::Destroy(*m_CharacterObject);
    // m_Unlock was found inside the figure just destroyed, so both references are dropped
    // together.
    m_CharacterObject.Reset();
    m_Unlock.Reset();
}

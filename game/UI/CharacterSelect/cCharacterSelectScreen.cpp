/*
 * Runs the character page from enable to accept. Enabling refreshes the locks, subscribes to the
 * character category and arms a one-shot flag, which the next Update spends on scrolling to an
 * awarded character; disabling drops the subscription. Accept equips through the scroll box, hides
 * the page and moves on to the title screen or the daily challenge page.
 */
#include "game/UI/CharacterSelect/cCharacterSelectScreen.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/CharacterSelect/cCharacterSelectScrollBox.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/UI/cUIManager.h"

void cCharacterSelectScreen::OnAwake() {
    if (Main::CharacterManager) Main::CharacterManager->m_CharacterScreen = this;
}

void cCharacterSelectScreen::OnEnable() {
    m_bDoOnce = true;
    if (m_ScrollBox) m_ScrollBox->Refresh();
    if (Main::Characters)
        m_Category = Main::Characters->Subscribe(
            [this](cSingleSelectionCategory::EventType type, const std::string& id) { OnCharacterStoreEvent(type, id); });
}

void cCharacterSelectScreen::OnDisable() {
    m_Category.Reset();
    if (Main::CharacterManager) Main::CharacterManager->StopExpectingPurchase();
}

void cCharacterSelectScreen::Update() {
    if (!m_bDoOnce) return;
    m_bDoOnce = false;
    CheckForCharacterToScrollTo();
}

void cCharacterSelectScreen::CheckForCharacterToScrollTo() {
    if (!Main::CharacterManager) return;
    if (const cCharacterManager::Item awarded = Main::CharacterManager->ShouldPulseCharacterSelectButton())
        ScrollToCharacter(awarded->m_SoomlaID);
    // Cleared whether or not a character was found, so one award scrolls the carousel once and not
    // on every visit.
    Main::CharacterManager->SetPulseCharacterSelectButton(false);
}

void cCharacterSelectScreen::ScrollToCharacter(const std::string& soomlaID) {
    if (m_ScrollBox) m_ScrollBox->ScrollToCharacter(soomlaID);
}

void cCharacterSelectScreen::OnCharacterStoreEvent(cSingleSelectionCategory::EventType eventType, const std::string&) {
    using Type = cSingleSelectionCategory::EventType;
    // Other events, such as a change of selection, leave the locks as they are and need no
    // refresh.
    if ((eventType == Type::NEWLY_UNLOCKED || eventType == Type::NEWLY_LOCKED) && m_ScrollBox) m_ScrollBox->Refresh();
}

void cCharacterSelectScreen::Accept() {
    // On a locked character EquipContent returns false after starting a scroll back to an unlocked
    // one, and the page stays open.
    if (!m_ScrollBox || !m_ScrollBox->EquipContent()) return;
    if (Main::UIManager) Main::UIManager->HidePage(cPage::ePage::CHARACTER_SELECT_SCREEN);
    using eChallenge = cDailyChallengeManager::eChallengeTypes;
    const auto count = [](eChallenge type) {
        return Main::DailyChallengeManager && Main::DailyChallengeManager->IncreaseChallengeData(type);
    };
    auto* player = Main::SaveDataComponentPlayer.get();
    if (player && player->GetSaveData().GetEquipCharacterFTUEComplete()) {
        // Both results are stored before the test: calling count inside the condition would skip
        // the second challenge whenever the first returned true.
        const bool opened = count(eChallenge::OPEN_CHAR_SELECT);
        const bool equipped = count(eChallenge::EQUIP_CHARACTER);
        if (!opened && !equipped) {
            if (Main::GameManager) Main::GameManager->StartStateAfterAds("CharacterSelectLeave", cGameManager::eState::TITLE_SCREEN);
            return;
        }
    } else {
        // The first accept, or one without a player save, ends on the daily challenge page
        // whatever the counts return.
        if (player) {
            player->GetSaveData().SetEquipCharacterFTUEComplete(true);
            if (Main::SaveDataManager) Main::SaveDataManager->SaveGame(*player);
        }
        count(eChallenge::OPEN_CHAR_SELECT);
        count(eChallenge::EQUIP_CHARACTER);
    }
    if (Main::UIManager) Main::UIManager->ShowPage(cPage::ePage::DAILY_CHALLENGE_SCREEN);
}

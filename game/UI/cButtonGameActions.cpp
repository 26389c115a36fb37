/*
 * Turns a button's identifier into game actions: pages are shown or hidden through the interface
 * manager, and game states started through the game manager. Perform is the entry point and
 * answers whether the button was one it knows; the longer actions sit in helpers above it.
 * Managers are tested before use, so a press while one is absent skips that step. Flows that span
 * several presses are joined by state kept elsewhere, such as the current game state, the title
 * flag and the gacha flag.
 */
#include "game/UI/cButtonGameActions.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cFreeGemsManager.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/cLockerManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cQualityManager.h"
#include "game/Managers/cStadiumManager.h"
#include "game/Managers/cStarOperations.h"
#include "game/Managers/cVideoAdsManager.h"
#include "game/UI/CharacterSelect/cCharacterSelectScreen.h"
#include "game/UI/CharacterSelect/cCharacterUnlockedScreen.h"
#include "game/UI/cContinueScreen.h"
#include "game/UI/cDailyChallengesScreen.h"
#include "game/UI/cFTUEPopupScreen.h"
#include "game/UI/cPremiumGatchaScreen.h"
#include "game/UI/cSettingsScreenAndroid.h"
#include "game/UI/StadiumSelect/cStadiumSelectScreen.h"
#include "haptics/Trembrel.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/UI/UIGameFlow.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cUIManager.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Log.h"

namespace {

using eButton = cButton::eButton;
using ePage = cPage::ePage;
using eState = cGameManager::eState;
using eAdType = cVideoAdsManager::eAdType;

void Show(ePage page) {
    if (Main::UIManager) Main::UIManager->ShowPage(page);
}

void Hide(ePage page) {
    if (Main::UIManager) Main::UIManager->HidePage(page);
}

bool PageUp(ePage page) { return Main::UIManager && Main::UIManager->IsPageActive(page); }

void State(eState state) {
    if (Main::GameManager) Main::GameManager->StartState(state);
}

void TransitionTo(eState state) {
    if (Main::GameManager) Main::GameManager->TransitionToState(state);
}

// Without a game manager this is NONE, which matches none of the states the callers test for.
eState CurrentState() { return Main::GameManager ? Main::GameManager->GetState() : eState::NONE; }

bool TitleFlag() { return Main::GameManager && Main::GameManager->m_bActionOnTitleScren; }

void Video(eAdType type, eState onSuccess, ePage page) {
    if (Main::VideoAdsManager) Main::VideoAdsManager->AttemptToWatchVideo(type, onSuccess, page);
}

cPremiumGatchaScreen* Gatcha() { return Main::GameManager ? Main::GameManager->m_PremiumGatcha.get() : nullptr; }

void LeaveGatchaFlag() {
    cPremiumGatchaScreen::m_bComeFromGacha = false;
}

void ContinuePageInactive() {
    if (Main::GameManager && Main::GameManager->m_ContinueScreen) Main::GameManager->m_ContinueScreen->m_bActive = false;
}

// Null until the player save component exists, so each caller tests it; the pointer is borrowed
// from the component and is fetched anew for each action.
cSaveDataComponent_Player::cSaveDataPlayer* PlayerSave() {
    return Main::SaveDataComponentPlayer ? &Main::SaveDataComponentPlayer->GetSaveData() : nullptr;
}

void NotificationAnswer(bool allow) {
    if (cUserNotificationManager* notifications = Main::UserNotificationManager.get()) {
        if (allow)
            notifications->PlayerResponse_AllowNotifications();
        else
            notifications->PlayerResponse_DenyNotifications();
    }
    Hide(ePage::ALLOW_NOTIFICATIONS_SCREEN);
    // Both answers leave the same way: back to the title if the title flag is set, otherwise on to
    // the level start.
    if (TitleFlag())
        State(eState::TITLE_SCREEN);
    else
        TransitionTo(eState::LEVEL_STARTING);
}

void ShareCharacterLeave() {
    cAnalyticsManager::LogCharacterUnlock();
    if (auto* save = PlayerSave()) save->ResetGamesPlayedSinceCharacterUnlock();
    Hide(ePage::CHARACTER_WON_SCREEN);
    const cCharacterManager* characters = Main::CharacterManager.get();
    const cCharacterManager::Item character = characters ? characters->LastAwardedCharacter() : nullptr;
    if (!character) {
        engine::Log::Error("LastAwardedCharacter is null");
        return;
    }
    const auto stadium = character->m_Stadium;
    // A duplicate award and a character whose stadium is NONE or DEFAULT lead back to the title.
    // Otherwise the set-unlocked page follows if the environment was unlocked with the award, and
    // the stadium list if it was not.
    if (characters->LastAwardedCharacterIsDuplicate() || stadium == eStadiums::NONE || stadium == eStadiums::DEFAULT)
        State(eState::TITLE_SCREEN);
    else if (characters->LastAwardedCharacterEnvironmentUnlocked())
        Show(ePage::SET_UNLOCKED_SCREEN);
    else
        State(eState::STADIUM_SELECT_DISPLAY);
}

void PayGemsToContinue() {
    const cGameManager* game = Main::GameManager.get();
    if (!game || !game->m_RunData || !Main::Gems) return;
    const std::int32_t cost = game->m_RunData->ContinueGemsCost();
    // A balance equal to the cost is enough: with a cost of 50, 49 gems open the shop and 50 pay.
    // On the shop path nothing is drawn and the continue page keeps its active flag.
    if (Main::Gems->PersistedBalance() < cost) {
        Show(ePage::GEM_SHOP_SCREEN);
        return;
    }
    ContinuePageInactive();
    Main::Gems->Draw(cost, "Gems spent on items");
    State(eState::CONTINUE_RUN);
}

void StadiumWonLeave() {
    // Same order as cStadiumSelectScreen::Exit: old objects are cleared, the stadium is rebuilt,
    // then the field is spawned in it.
    if (cObjectGenerationManager* generation = Main::ObjectGenerationManager.get()) generation->ResetObjects();
    if (Main::StadiumManager) Main::StadiumManager->RecreateStadium();
    // The field is laid again from its start.
    if (cObjectGenerationManager* generation = Main::ObjectGenerationManager.get()) generation->TrySpawnField(0);
    Hide(ePage::SET_UNLOCKED_SCREEN);
    // A true result sends the player to the challenge page instead of the title; that page's
    // continue button then starts DAILY_CHALLENGE_CONTINUE.
    if (Main::DailyChallengeManager &&
        Main::DailyChallengeManager->IncreaseChallengeData(cDailyChallengeManager::eChallengeTypes::UNLOCK_STADIUM)) {
        Show(ePage::DAILY_CHALLENGE_SCREEN);
        Show(ePage::GEM_SCREEN);
        Show(ePage::STARBAR_SCREEN);
    } else {
        State(eState::TITLE_SCREEN);
    }
}

void ToggleQuality() {
    cQualityManager* quality = Main::QualityManager.get();
    if (!quality) return;
    using Q = cQualityManager::eQuality;
    // Cycles LOW, MEDIUM, HIGH and back to LOW; a level outside these three is left as it is.
    switch (quality->GetQualityLevel(true)) {
        case Q::LOW: quality->SetQualityLevelDeferred(Q::MEDIUM); break;
        case Q::MEDIUM: quality->SetQualityLevelDeferred(Q::HIGH); break;
        case Q::HIGH: quality->SetQualityLevelDeferred(Q::LOW); break;
    }
}

void SkipChallenge(std::int32_t index) {
    // The video request has no room for an index, so the challenge to skip is left on the manager
    // before the attempt begins. Indexes start at 0: the button for challenge 3 passes 2.
    if (Main::DailyChallengeManager) Main::DailyChallengeManager->m_nPendingChallengeToSkip = index;
    Video(eAdType::SKIP_DAILY_CHALLENGE, eState::NONE, ePage::NOT_SET);
}

void ToggleHaptic() {
    auto* save = PlayerSave();
    if (!save) return;
    // Holds the new setting, the opposite of the stored one: a stored false becomes true, meaning
    // haptics off. The save and the haptics library are both given this value so they agree, and
    // the settings page redraws only after both are set.
    const bool disabled = !save->GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_HAPTIC_DISABLED);
    save->SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_HAPTIC_DISABLED, disabled);
    Trembrel::Instance().m_bHapticSettingDisabled = disabled;
    if (Main::SettingsScreenAndroid) Main::SettingsScreenAndroid->Refresh();
}

}  // namespace

// True means the button is one of those listed here, even if a missing manager or a refused
// condition left nothing to do; false is kept for buttons outside this switch.
bool cButtonGameActions::Perform(cButton& button) {
    switch (button.m_Button) {
        case eButton::ALLOW_NOTIFICATIONS_OK: NotificationAnswer(true); return true;
        case eButton::ALLOW_NOTIFICATIONS_LATER: NotificationAnswer(false); return true;
        case eButton::SHARE_CHARACTER_LEAVE: ShareCharacterLeave(); return true;
        case eButton::ADS_NO_THANKS:
            State(eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON);
            cAnalyticsManager::LogAdvertRemovalScreen(cAnalyticsManager::eAdvertRemoval::Enable);
            return true;
        case eButton::ADS_WATCH_AD:
            Video(eAdType::DISABLE_ADS, eState::ADS_FOLLOW_ON_STATE, ePage::DISABLE_ADS_SCREEN);
            return true;
        case eButton::TITLE_SCREEN_PLAY: TransitionTo(eState::LEVEL_STARTING); return true;
        case eButton::FREE_GIFT_LEAVE:
            Hide(ePage::FREE_GIFT_SCREEN);
            cAnalyticsManager::LogFreeGift();
            State(eState::FREE_GIFT_LEAVE);
            return true;
        case eButton::CHARACTER_SELECT_ENTER:
            // The tutorial page has to be looked up before it is hidden below, or the log could no
            // longer tell that it was up. Once the equip tutorial is complete, or without a save,
            // nothing is logged.
            if (auto* save = PlayerSave(); save && !save->GetEquipCharacterFTUEComplete())
                cAnalyticsManager::LogFTUE_CharacterSelect(PageUp(ePage::TITLE_TUTORIAL_SCREEN));
            State(eState::CHARACTER_SELECT_DISPLAY);
            Hide(ePage::TITLE_SCREEN);
            Hide(ePage::TITLE_TUTORIAL_SCREEN);
            return true;
        case eButton::CHARACTER_SELECT_LEAVE:
            Hide(ePage::CHARACTER_SELECT_SCREEN);
            // The title is requested through StartStateAfterAds here, whereas the locker and
            // stadium pages start it directly.
            if (Main::GameManager) Main::GameManager->StartStateAfterAds("CharacterSelectLeave", eState::TITLE_SCREEN);
            return true;
        case eButton::RESULTS_SCREEN_PLAY:
            // Clears the mark PREMIUM_GATCHA_LEAVE sets when it reopens the results, so it does
            // not outlast this results page.
            LeaveGatchaFlag();
            Hide(ePage::GEM_SCREEN);
            Hide(ePage::STARBAR_SCREEN);
            Hide(ePage::RESULTS_SCREEN);
            TransitionTo(eState::TITLE_SCREEN);
            return true;
        case eButton::CONTINUE_SCREEN_PAYGEMS: PayGemsToContinue(); return true;
        case eButton::CONTINUE_SCREEN_WATCHAD:
            // As with the gem payment, the page stops being active before the way to continue is
            // set going.
            ContinuePageInactive();
            Video(eAdType::CONTINUE_RUN, eState::CONTINUE_RUN, ePage::CONTINUE_SCREEN);
            return true;
        case eButton::DAILY_CHALLENGE_SCREEN_CONTINUE:
            Hide(ePage::DAILY_CHALLENGE_SCREEN);
            State(eState::DAILY_CHALLENGE_CONTINUE);
            return true;
        case eButton::DAILY_CHALLENGE_SCREEN_COLLECTREWARD:
            if (Main::DailyChallengeManager && Main::DailyChallengeManager->m_DailyChallengeScreen)
                Main::DailyChallengeManager->m_DailyChallengeScreen->CollectReward();
            return true;
        case eButton::DAILY_CHALLENGE_SCREEN_SKIPCHALLENGE1: SkipChallenge(0); return true;
        case eButton::DAILY_CHALLENGE_SCREEN_SKIPCHALLENGE2: SkipChallenge(1); return true;
        case eButton::DAILY_CHALLENGE_SCREEN_SKIPCHALLENGE3: SkipChallenge(2); return true;
        case eButton::DAILY_CHALLENGE_SCREEN_REFRESHCHALLENGES:
            Video(eAdType::REFRESH_DAILY_CHALLENGES, eState::NONE, ePage::NOT_SET);
            return true;
        case eButton::RESULTS_SCREEN_RETRY:
            LeaveGatchaFlag();
            Hide(ePage::GEM_SCREEN);
            Hide(ePage::STARBAR_SCREEN);
            Hide(ePage::RESULTS_SCREEN);
            State(eState::LEVEL_RETRY);
            if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_STARTGAME);
            return true;
        case eButton::LOCKER_SCREEN_EXIT:
            Hide(ePage::LOCKER_SCREEN);
            State(eState::TITLE_SCREEN);
            return true;
        case eButton::LOCKER_SCREEN_WATCH_AD:
            if (Main::LockerManager) Main::LockerManager->AttemptToWatchVideo();
            return true;
        case eButton::CHARACTER_SELECT_ACCEPT:
            if (Main::CharacterManager && Main::CharacterManager->m_CharacterScreen)
                Main::CharacterManager->m_CharacterScreen->Accept();
            return true;
        case eButton::STADIUM_SELECT_ENTER:
            State(eState::STADIUM_SELECT_DISPLAY);
            Hide(ePage::TITLE_SCREEN);
            return true;
        case eButton::STADIUM_SELECT_LEAVE:
        case eButton::STADIUM_SELECT_ACCEPT:
            // Both buttons close the page the same way; Exit gets true for accept alone, and
            // settles the stadium before the title state starts.
            if (Main::StadiumManager && Main::StadiumManager->m_StadiumScreen)
                Main::StadiumManager->m_StadiumScreen->Exit(button.m_Button == eButton::STADIUM_SELECT_ACCEPT);
            Hide(ePage::STADIUM_SELECT_SCREEN);
            State(eState::TITLE_SCREEN);
            return true;
        case eButton::PREMIUM_GATCHA_ENTER:
            // Entering starts no game state, so the state still names the screen the player came
            // from when PREMIUM_GATCHA_LEAVE reads it.
            if (CurrentState() == eState::TITLE_SCREEN) Hide(ePage::TITLE_SCREEN);
            if (CurrentState() == eState::LEVEL_COMPLETE) Hide(ePage::RESULTS_SCREEN);
            if (Main::GameManager && Main::GameManager->m_CharacterUnlockedScreen)
                Main::GameManager->m_CharacterUnlockedScreen->m_bVideoAdGacha = false;
            Show(ePage::PREMIUM_GACHA_SCREEN);
            return true;
        case eButton::PREMIUM_GATCHA_LEAVE:
            Hide(ePage::PREMIUM_GACHA_SCREEN);
            if (CurrentState() == eState::TITLE_SCREEN) {
                State(eState::TITLE_SCREEN);
            } else if (CurrentState() == eState::LEVEL_COMPLETE) {
                // Back at the results no state is started: the page is shown again, with the flag
                // set first so that it is already in place when the page appears.
                cPremiumGatchaScreen::m_bComeFromGacha = true;
                Show(ePage::RESULTS_SCREEN);
            }
            return true;
        case eButton::STADIUM_WON_LEAVE: StadiumWonLeave(); return true;
        case eButton::FTUE_HOWTOPLAY_DONE:
            cFTUEPopupScreen::Unfreeze();
            Hide(ePage::FTUE_POPUP_SCREEN);
            return true;
        case eButton::PREMIUM_GATCHA_PAY:
            if (cPremiumGatchaScreen* gatcha = Gatcha()) gatcha->AttemptToOpenGatcha();
            return true;
        case eButton::FREE_GIFT_DOUBLE_REWARD:
            // Buttons are disabled before the video request so that a second press cannot ask for
            // the reward again.
            if (cPage* page = Main::UIManager ? Main::UIManager->TryGetPage(ePage::FREE_GIFT_SCREEN) : nullptr)
                page->SetButtonsInteractable(false);
            Video(eAdType::DOUBLE_FREE_GIFT_GEMS, eState::NONE, ePage::NOT_SET);
            return true;
        case eButton::FREE_GEMS_LEAVE:
            if (Main::FreeGemsManager) Main::FreeGemsManager->OfferDeclined();
            Hide(ePage::FREE_GEMS);
            // The title flag decides where to go after declining: the title page is shown again,
            // or the level start goes ahead. FREE_GEMS_VIDEO makes the same choice for its
            // follow-up state.
            if (TitleFlag())
                Show(ePage::TITLE_SCREEN);
            else
                TransitionTo(eState::LEVEL_STARTING);
            return true;
        case eButton::FREE_GEMS_VIDEO:
            // The follow-up state is fixed at the moment of the press, not when the video ends.
            Video(eAdType::FREE_GEMS_POPUP, TitleFlag() ? eState::TITLE_SCREEN : eState::LEVEL_STARTING,
                  ePage::FREE_GEMS);
            return true;
        case eButton::DUPLICATE_PREMIUM_CHARACTER_WATCH_AD:
            Video(eAdType::PREMIUM_GACHA_SWAP, eState::NONE, ePage::NOT_SET);
            Hide(ePage::CHARACTER_WON_SCREEN);
            return true;
        case eButton::GEM_STORE_ENTER:
            // Refusal only logs; the press still counts as handled.
            if (CurrentState() == eState::PLAYING || PageUp(ePage::FREE_GIFT_SCREEN))
                engine::Log::Info("Can't access gem shop during gameplay or free gift");
            else
                Show(ePage::GEM_SHOP_SCREEN);
            return true;
        case eButton::TOGGLE_QUALITY: ToggleQuality(); return true;
        case eButton::GIVE_STARS:
            // Grants the full number of stars the locker needs, without subtracting stars already
            // held.
            if (Main::GameManager && Main::GameManager->m_RunningBack)
                Main::GameManager->m_RunningBack->CollectStars(cStarOperations::GetStarsRequiredToEnterLockerScreen());
            return true;
        case eButton::SETTINGS_TOGGLE_HAPTIC: ToggleHaptic(); return true;
        default: return false;
    }
}

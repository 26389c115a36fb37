/*
 * Keeps the game in one current state and moves it on. StartState records a state and runs its
 * entry actions, looping while they name a state to chain into; some actions start a nested state
 * themselves and return nothing, so the nested one stands. Update and LateUpdate make the moves
 * that have to wait: the end of a transition, an advert or the runner's death. The page hooks
 * finish work that depends on a page having left, such as requesting an interstitial. Awake must
 * run before Start, because Start enters the title screen, whose actions reach the other managers
 * through Main.
 */
#include "game/Managers/cGameManager.h"

#include <algorithm>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/cCamera.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cFreeGemsManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cQualityManager.h"
#include "game/Managers/cStadiumManager.h"
#include "game/Managers/cStarOperations.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cContinueScreen.h"
#include "game/UI/cGemDisplay.h"
#include "game/UI/cScoreboardHighScore.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/UI/cUIManager.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"

using ePage = cPage::ePage;
using eState = cGameManager::eState;

namespace {

// Names and values expand from the same list, so a state added there appears in both arrays at the
// same position.
constexpr const char* kStateNames[] = {CGAMEMANAGER_STATES(RB_ENUM_LIST_NAME)};
constexpr std::int32_t kStateValues[] = {CGAMEMANAGER_STATES(RB_ENUM_LIST_VALUE)};
// StateName uses the enum value as an index into kStateNames; a gap or reordering in the values
// would pair states with the wrong names, so it stops the build.
static_assert(EnumList::IsSequential(kStateValues));

constexpr const char* kRunsPerSessionKey = "prefs_key_runs_per_session";
constexpr const char* kFreeGemsPopupSeenKey = "prefs_free_gems_popup_seen";
constexpr float kMusicFadeTime = 0.5f;

// A function-local static is built on first use, so the vector exists whichever static initialiser
// or state change asks for it first.
std::vector<std::string>& States() {
    static std::vector<std::string> states;
    return states;
}

// The list lives outside any manager object, so a new cGameManager alone would not empty it; the
// registered reset does.
const bool kResetStates = engine::StaticReset::Register([] { States().clear(); });

// The summary entries register callbacks during static initialisation, when Main holds no
// components yet. The values are therefore read when a callback runs, and a missing component
// counts as 0.
const bool kSummaryStates = RunSummary::Register("states", [] { return nlohmann::ordered_json(States()); });
const bool kSummaryHighScore = RunSummary::Register("high_score", [] {
    const auto& player = Main::SaveDataComponentPlayer;
    return nlohmann::ordered_json(player ? player->GetSaveData().GetHighScore() : 0);
});
nlohmann::ordered_json Balance(const char* currency) {
    const auto& store = Main::SaveDataComponentVurnStore;
    return nlohmann::ordered_json(store ? store->GetCurrency(currency) : 0);
}
const bool kSummaryGems = RunSummary::Register("gems", [] { return Balance("currency_gems"); });
const bool kSummaryStars = RunSummary::Register("stars", [] { return Balance("currency_stars"); });

// The managers and pages the entry actions reach. Managers absent from the scene answer no and are
// skipped.
cUIManager* UI() { return Main::UIManager.get(); }

void Show(ePage page) {
    if (UI()) UI()->ShowPage(page);
}

void Hide(ePage page) {
    if (UI()) UI()->HidePage(page);
}

// Unlike the helpers around it this one has no fallback: the tweakables manager has to exist
// before any caller runs.
cTweakablesManager& Tweakables() { return *Main::TweakablesManager; }

// The count is of stars still missing, so 0 or less means full. Without a star currency the meter
// counts as not full and no locker visit is forced.
bool StarMeterFull() { return Main::Stars && cStarOperations::GetStarsRequiredToEnterLockerScreen() <= 0; }

// This makes a request and reports its outcome, so its place in a condition matters: callers put
// it behind the checks that should win, and short-circuiting keeps it from running when one of
// them does.
bool NotificationPromptShown() {
    return Main::UserNotificationManager && Main::UserNotificationManager->ShowLocalNotificationRequestPopup();
}

bool RateMePossible() { return Main::RateMeManager && Main::RateMeManager->CanShowRateMePopup(); }

// Kept apart from RateMePossible because this call acts as well as answers; callers test the
// possibility first and come here only when it holds.
bool RateMeAccepted() { return Main::RateMeManager && Main::RateMeManager->TryShowRateMePopupAndClearConditions(); }

bool FreeGemsOfferDue() { return Main::FreeGemsManager && Main::FreeGemsManager->CanShowFreeGemsPopup(); }

void ChallengeProgress(cDailyChallengeManager::eChallengeTypes type) {
    if (Main::DailyChallengeManager) Main::DailyChallengeManager->IncreaseChallengeData(type);
}

// A true result also proves that the manager exists, which PauseButtonDown relies on when it
// dereferences it without another check.
bool HasChallenges() { return Main::DailyChallengeManager && Main::DailyChallengeManager->HasChallenges(); }

void SetScoreboardCamera(bool enabled) {
    if (Main::StadiumManager && Main::StadiumManager->m_ScoreboardCamera)
        Main::StadiumManager->m_ScoreboardCamera->SetEnabled(enabled);
}

void ScreenEdgeProtection(bool enable) {
    if (Main::VurnApp) Main::VurnApp->EnableScreenEdgeProtection(enable);
}

bool AdvertActive() { return Main::AdFrameworkManager && Main::AdFrameworkManager->IsActive(true); }

}  // namespace

const char* cGameManager::StateName(eState state) {
    // A negative value turns into a huge unsigned index, so the single upper-bound test also sends
    // it to "UNKNOWN".
    const auto index = static_cast<std::size_t>(state);
    return index < std::size(kStateNames) ? kStateNames[index] : "UNKNOWN";
}

const std::vector<std::string>& cGameManager::StatesEntered() { return States(); }

cGameManager::cGameManager() : m_RunData(std::make_unique<cRunData>()) {}

cGameManager::~cGameManager() = default;

int cGameManager::ExecutionOrder() const { return ExecutionOrder::GameManager; }

// Registration dereferences Main::TweakablesManager, so that manager must have set itself up
// earlier; ExecutionOrder decides this object's place in that order.
void cGameManager::Awake() {
    Main::GameManager = this;
    // PlayerPrefs outlive the process, so a per-session count has to be set back to 0 at each
    // start.
    engine::PlayerPrefs::SetInt(kRunsPerSessionKey, 0);
    RegisterForTweakablesUpdate();
}

void cGameManager::Start() {
    // The previous state here is the initial LOADING, not TRANSITION, so the title's "ResultsHome"
    // advert break cannot be triggered by launching the game.
    StartState(eState::TITLE_SCREEN);
    UpdateTweakables();
    // The callback captures this object, and the subscription is held in a member so that it lasts
    // beyond Start.
    if (Main::NoAds)
        m_NoAds = Main::NoAds->Subscribe([this](cSimpleStoreItem::EventType e) { OnRemoveAdsStoreEvent(e); });
}

void cGameManager::RegisterForTweakablesUpdate() { Main::TweakablesManager->RegisterForTweakablesUpdate(*this); }

void cGameManager::UpdateTweakables() {
    // The star limit is applied on each update, ahead of the early returns below, which concern
    // gems only.
    if (Main::Stars) Main::Stars->Limit = Tweakables().m_nMaxStarCount;
    if (!Main::Gems) return;
    const auto& player = Main::SaveDataComponentPlayer;
    // A player whose save carries this setting has had the initial coins, so the starting amount
    // is left alone. With no player save loaded the amount is still set.
    if (player && player->GetSaveData().GetPlayerSetting(
                      cSaveDataComponent_Player::DEPRECATED__PLAYER_HAS_RECEIVED_INITIAL_COINS))
        return;
    Main::Gems->SetStartingAmount(Tweakables().m_nInitialGems);
}

// States ----------------------------------------------------------------------------------------

void cGameManager::SetState(eState state) {
    // Runs no entry actions. Callers that need only the label and the log entry, such as
    // CONTINUE_RUN, use it directly in place of StartState.
    m_State = state;
    States().emplace_back(StateName(state));
}

void cGameManager::StartState(eState newState, bool /*afterAds*/) {
    std::optional<eState> next = newState;
    while (next) {
        // Taken anew on each pass, so every link of a chain sees its direct predecessor. Starting
        // LEVEL_STARTING from TRANSITION gives the pairs (LEVEL_STARTING, TRANSITION) and then
        // (PLAYING, LEVEL_STARTING).
        const eState previous = m_State;
        SetState(*next);
        next = RunEntryActions(*next, previous);
    }
}

// When this runs, m_State already equals `state`; only `previous` tells where the game came from.
// Returning a state makes StartState enter it next, while nullopt leaves whichever state is
// current, including one set by a nested StartState.
std::optional<eState> cGameManager::RunEntryActions(eState state, eState previous) {
    auto* runningBack = m_RunningBack.get();
    auto* camera = m_Camera.get();
    auto* generation = Main::ObjectGenerationManager.get();
    auto* audio = Main::AudioManager.get();
    using eChallenge = cDailyChallengeManager::eChallengeTypes;

    switch (state) {
        case eState::CHARACTER_SELECT_DISPLAY:
            Show(ePage::CHARACTER_SELECT_SCREEN);
            ChallengeProgress(eChallenge::OPEN_CHAR_SELECT);
            return std::nullopt;
        case eState::RATE_ME_SCREEN:
            if (Main::SaveDataManager && Main::SaveDataComponentPlayer)
                Main::SaveDataManager->SaveGame(*Main::SaveDataComponentPlayer);
            Show(ePage::RATE_ME_SCREEN);
            return std::nullopt;
        case eState::ALLOW_NOTIFICATIONS_SCREEN: Show(ePage::ALLOW_NOTIFICATIONS_SCREEN); return std::nullopt;
        case eState::SHOWING_ADS: Show(ePage::DISABLE_ADS_SCREEN); return std::nullopt;
        case eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON: Hide(ePage::DISABLE_ADS_SCREEN); return std::nullopt;
        // Leaves the offer without an interstitial: by the time the page has gone, the state is no
        // longer ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON, so PageTransitionOutEnded requests none and
        // only records the closing time.
        case eState::ADS_FOLLOW_ON_STATE: Hide(ePage::DISABLE_ADS_SCREEN); return m_AdsFollowOnState;
        case eState::TITLE_SCREEN: EnterTitleScreen(previous); return std::nullopt;
        case eState::LEVEL_STARTING:
            if (audio) {
                audio->StopMusic(kMusicFadeTime);
                audio->ChangeAmbient(cAudioManager::eAmbient::CROWD_CHEER, kMusicFadeTime,
                                     cAudioManager::eAmbientTransitionType::FADE_IN_OUT);
            }
            // The run data must be fresh before the chained PLAYING state starts the runner and
            // the object generation.
            m_RunData->StartNewRun();
            ChallengeProgress(eChallenge::PLAY_RUN);
            Hide(ePage::TITLE_SCREEN);
            // Until the generator reports the FTUE complete, the gameplay page and the challenge
            // notification both stay away; a missing generator has the same effect.
            if (generation && generation->m_bFTUEComplete) {
                Show(ePage::GAMEPLAY_SCREEN);
                if (!Main::DailyChallengeManager || !Main::DailyChallengeManager->RewardWaitingToBeCollected())
                    Show(ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN);
            }
            if (m_GemDisplay) m_GemDisplay->GemStoreActive(false);
            SetScoreboardCamera(false);
            return eState::PLAYING;
        case eState::PLAYING:
            ScreenEdgeProtection(true);
            Hide(ePage::TITLE_SCREEN);
            if (runningBack) runningBack->StartRunning();
            if (generation) generation->EnableGeneration();
            Show(ePage::GEM_SCREEN);
            Show(ePage::STARBAR_SCREEN);
            return std::nullopt;
        case eState::DYING:
            if (camera) camera->PlayerDied();
            if (generation) generation->DisableGeneration();
            return std::nullopt;
        case eState::LEVEL_COMPLETE: {
            Hide(ePage::CONTINUE_SCREEN);
            Hide(ePage::GAMEPLAY_SCREEN);
            if (m_GemDisplay) m_GemDisplay->GemStoreActive(true);
            m_RunData->RunComplete();
            bool challengesPage = false;
            if (auto* challenges = Main::DailyChallengeManager.get()) {
                // Each answer goes into its own variable so that all three calls are made. Joined
                // directly with ||, a true first answer would skip the progress and reward calls.
                const bool display = challenges->DisplayDailyChallengeScreen();
                const bool progress = challenges->GetRunChallengeData();
                const bool reward = challenges->RewardWaitingToBeCollected();
                challengesPage = display || progress || reward;
            }
            Show(challengesPage ? ePage::DAILY_CHALLENGE_SCREEN : ePage::RESULTS_SCREEN);
            return std::nullopt;
        }
        case eState::LEVEL_RETRY: return EnterLevelRetry();
        case eState::CONTINUE_SCREEN:
            // Gems and stars are banked before the decision below, so they are kept whether the
            // run continues or chains straight into LEVEL_COMPLETE.
            cGemOperations::BankGemsCollectedInGame();
            cStarOperations::BankStarsCollectedInGame();
            if (!m_RunData->ShouldShowContinueScreen()) return eState::LEVEL_COMPLETE;
            {
                // Shown again while still leaving (a failed video), the page's content stays enabled.
                const bool stillUp = m_ContinueScreen && m_ContinueScreen->gameObject().activeInHierarchy();
                Show(ePage::CONTINUE_SCREEN);
                if (stillUp) m_ContinueScreen->StartCountdown();
            }
            Hide(ePage::GAMEPLAY_SCREEN);
            return std::nullopt;
        case eState::CONTINUE_RUN:
            ScreenEdgeProtection(true);
            if (camera) camera->ResetCamera(cCamera::eCamState::GAMEPLAY);
            m_RunData->ContinueRun();
            if (generation) generation->Continue();
            if (runningBack) runningBack->ContinueRunning();
            Hide(ePage::CONTINUE_SCREEN);
            Show(ePage::GAMEPLAY_SCREEN);
            // Only the label changes here. Chaining into PLAYING would run its entry actions too,
            // calling StartRunning and EnableGeneration on top of the ContinueRunning and Continue
            // calls just made.
            SetState(eState::PLAYING);
            return std::nullopt;
        case eState::LOCKER_SCREEN: Show(ePage::LOCKER_SCREEN); return std::nullopt;
        case eState::DAILY_CHALLENGE_CONTINUE:
            // Coming from character select or the locker leads to the title; otherwise the earlier
            // state is entered again with its full entry actions.
            if (previous == eState::CHARACTER_SELECT_DISPLAY || previous == eState::LOCKER_SCREEN)
                return eState::TITLE_SCREEN;
            return previous;
        case eState::STADIUM_SELECT_DISPLAY:
            Show(ePage::STADIUM_SELECT_SCREEN);
            Hide(ePage::GEM_SCREEN);
            Hide(ePage::STARBAR_SCREEN);
            ChallengeProgress(eChallenge::OPEN_STADIUM_SELECT);
            return std::nullopt;
        case eState::SHOW_ADS_ON_RETRY: return EnterShowAdsOnRetry();
        // TransitionToState has already entered TRANSITION by the time it returns, so nothing is
        // chained; Update enters LEVEL_STARTING when the transition ends.
        case eState::SHOW_ADS_ON_RETRY_COMPLETE: TransitionToState(eState::LEVEL_STARTING); return std::nullopt;
        case eState::FREE_GIFT_LEAVE: return EnterFreeGiftLeave(previous);
        case eState::LOADING:
        case eState::TRANSITION:
        case eState::FREE_GIFT_ENTER:
        case eState::NONE: return std::nullopt;
    }
    return std::nullopt;
}

void cGameManager::EnterTitleScreen(eState previous) {
    m_bActionOnTitleScren = true;
    if (m_Camera) m_Camera->ResetCamera(cCamera::eCamState::TITLE);
    if (m_RunningBack) {
        m_RunningBack->ResetPlayer(true);
        m_RunningBack->SetPlayerRotation(true);
    }
    if (auto* generation = Main::ObjectGenerationManager.get()) {
        generation->ResetObjects();
        generation->TrySpawnField(0);
    }
    if (m_bShowAdAfterLockerScreen) {
        // Must be cleared before the break starts. StartStateAfterAds enters TITLE_SCREEN at once
        // when no adverts are due, and a flag still set would bring it back here without end.
        m_bShowAdAfterLockerScreen = false;
        StartStateAfterAds("ResultsHome", eState::TITLE_SCREEN);
        return;
    }

    Show(ePage::STARBAR_SCREEN);
    Show(ePage::GEM_SCREEN);
    const bool rateMePossible = RateMePossible();
    ShowFrontendBannerIfAllowed();

    // At most one prompt: the first that applies.
    bool showTitle = true;
    // The order is the priority, and conditions further down are not evaluated once one applies.
    // Branches that leave showTitle true keep the title page up beneath their prompt; the others
    // replace it.
    const auto& player = Main::SaveDataComponentPlayer;
    // The tutorial needs a choice of characters: with 1 unlocked it is not due, with 2 it is,
    // until the save marks it complete.
    const bool equipTutorialDue = player && !player->GetSaveData().GetEquipCharacterFTUEComplete() &&
                                  Main::CharacterManager && Main::CharacterManager->GetNumUnlockedCharacters(true) >= 2;
    if (equipTutorialDue) {
        Show(ePage::TITLE_TUTORIAL_SCREEN);
    } else if (NotificationPromptShown()) {
        StartState(eState::ALLOW_NOTIFICATIONS_SCREEN);
    } else if (rateMePossible && RateMeAccepted()) {
        StartState(eState::RATE_ME_SCREEN);
    } else if (FreeGemsOfferDue()) {
        Show(ePage::FREE_GEMS);
        showTitle = false;
    } else if (previous == eState::TRANSITION && ShouldShowAdverts()) {
        StartStateAfterAds("ResultsHome", eState::TITLE_SCREEN);
    } else if (Main::DailyChallengeManager && Main::DailyChallengeManager->DisplayDailyChallengeScreen()) {
        Show(ePage::DAILY_CHALLENGE_SCREEN);
        showTitle = false;
    } else if (StarMeterFull()) {
        StartState(eState::LOCKER_SCREEN);
        showTitle = false;
    }

    m_bTitleScreenfirstTimeThisSession = false;
    if (showTitle) {
        Show(ePage::TITLE_SCREEN);
        if (m_ScoreboardHighscore) m_ScoreboardHighscore->RefreshText();
    } else {
        Hide(ePage::TITLE_SCREEN);
    }
    if (auto* audio = Main::AudioManager.get()) {
        audio->StopAmbient(kMusicFadeTime);
        audio->PlayMusic(cAudioManager::eMusic::MAIN_MENU, kMusicFadeTime);
    }
    SetScoreboardCamera(true);
}

std::optional<eState> cGameManager::EnterLevelRetry() {
    if (m_RunningBack) m_RunningBack->ResetPlayer(false);
    if (auto* generation = Main::ObjectGenerationManager.get()) {
        generation->ResetObjects();
        generation->TrySpawnField(0);
    }
    if (m_Camera) m_Camera->ResetCamera(cCamera::eCamState::GAMEPLAY);
    if (StarMeterFull()) {
        // The retry is dropped in favour of the locker, and its advert break is postponed: the
        // flag makes the next title entry run it. TRANSITION is already current, hence nullopt.
        TransitionToState(eState::LOCKER_SCREEN);
        m_bShowAdAfterLockerScreen = true;
        return std::nullopt;
    }
    // Set only after the locker case, so the prompts below know they were raised from a retry;
    // EnterTitleScreen sets it back to true.
    m_bActionOnTitleScren = false;
    if (NotificationPromptShown()) return eState::ALLOW_NOTIFICATIONS_SCREEN;
    if (RateMePossible() && RateMeAccepted()) return eState::RATE_ME_SCREEN;
    if (FreeGemsOfferDue()) {
        Show(ePage::FREE_GEMS);
        // The state stays LEVEL_RETRY while the free gems page is up; nothing is chained, so the
        // retry goes no further by itself.
        return std::nullopt;
    }
    return eState::SHOW_ADS_ON_RETRY;
}

std::optional<eState> cGameManager::EnterFreeGiftLeave(eState previous) {
    // A full star meter wins over the return to wherever the gift was opened.
    if (StarMeterFull()) return eState::LOCKER_SCREEN;
    if (previous == eState::TITLE_SCREEN) return eState::TITLE_SCREEN;
    if (previous == eState::LEVEL_COMPLETE) {
        // The run was completed already; only the results come back.
        SetState(eState::LEVEL_COMPLETE);
        Show(ePage::RESULTS_SCREEN);
    }
    return std::nullopt;
}

void cGameManager::TransitionToState(eState next) {
    m_TransitionToState = next;
    // Read before TRANSITION is entered, otherwise it would record TRANSITION itself. Called from
    // an entry action, it holds the state being entered, for example LEVEL_RETRY.
    m_TransitionFromState = m_State;
    StartState(eState::TRANSITION);
    m_TransitionTimer = m_TransitionTime;
    Show(ePage::TRANSITION_SCREEN);
}

void cGameManager::Cleanup() {
    // Update advances the cleanup only in TRANSITION, so a call made in another state holds up the
    // next transition until the unload has finished.
    m_Cleanup = eCleanup::UNLOAD_RESOURCES;
    m_AsyncUnloadResources = engine::Resources::UnloadUnusedAssets();
}

// Frames ----------------------------------------------------------------------------------------

void cGameManager::Update() {
    if (m_State == eState::TRANSITION) {
        // Tested before the unload step so that each step takes its own frame: the unload is seen
        // finished in one Update, and DONE comes in the next, which may also end the transition.
        if (m_Cleanup == eCleanup::GC_CLEANUP) {
            m_Cleanup = eCleanup::DONE;
        } else if (m_Cleanup == eCleanup::UNLOAD_RESOURCES && m_AsyncUnloadResources &&
                   m_AsyncUnloadResources->isDone()) {
            // Unreferenced objects are freed as they go; the extra step keeps the transition's pacing.
            m_AsyncUnloadResources.reset();
            m_Cleanup = eCleanup::GC_CLEANUP;
        }
        // Clamping at 0 makes the equality test below exact. With 0.01 s left and a 0.016 s frame
        // the result is 0, not -0.006.
        m_TransitionTimer = std::max(0.f, m_TransitionTimer - engine::Time::unscaledDeltaTime());
        if (m_TransitionTimer == 0 && m_Cleanup == eCleanup::DONE) {
            Hide(ePage::TRANSITION_SCREEN);
            // A long unload can hold the page beyond m_TransitionTime, since both conditions must
            // be met. Entering the target changes m_State, so this runs once per transition.
            StartState(m_TransitionToState);
        }
    } else if (m_State == eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON && !AdvertActive() &&
               !(UI() && UI()->IsTransitioning())) {
        // The banner is brought into line first, because blocking times or ownership may have
        // changed during the break.
        SyncFrontendBanner();
        StartState(m_AdsFollowOnState);
    }

    // Resuming sets 2, so the first Update counts to 1 and the second to 0, which lets the runner
    // go. The count is in frames and does not depend on the time scale.
    if (m_nPausedTicker > 0 && --m_nPausedTicker == 0 && m_RunningBack) m_RunningBack->m_Running = true;
    // Uses scaled time, so a paused run adds nothing towards the next advert on a retry.
    m_fInterstitialResultsRetryTimer += engine::Time::deltaTime();
}

// Death takes two steps: DYING stops the generation and moves the camera, and only when the runner
// reports itself dead does the continue decision begin.
void cGameManager::LateUpdate() {
    if (m_State == eState::DYING && m_RunningBack && m_RunningBack->IsDead()) {
        ScreenEdgeProtection(false);
        StartState(eState::CONTINUE_SCREEN);
    }
}

// Pause -----------------------------------------------------------------------------------------

void cGameManager::PauseButtonDown() {
    if (m_bPaused) {
        m_bPaused = false;
        engine::Time::SetTimeScale(m_fTimeScaleBeforePause);
        // The runner's m_Running stays false until Update counts this down, and since pausing
        // requires m_Running, a quick second press is ignored meanwhile.
        m_nPausedTicker = 2;
        Hide(ePage::DAILY_CHALLENGE_SCREEN);
        return;
    }
    // The pause page is the daily challenge page, so without challenges the press does nothing.
    if (!m_RunningBack || !m_RunningBack->m_Running || !HasChallenges()) return;
    m_bPaused = true;
    // Saved before it is set to 0, so resuming restores the speed the run had instead of assuming
    // 1.
    m_fTimeScaleBeforePause = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    m_RunningBack->m_Running = false;
    Main::DailyChallengeManager->GetRunChallengeData();
    Show(ePage::DAILY_CHALLENGE_SCREEN);
    Hide(ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN);
}

void cGameManager::OnApplicationPause(bool paused) {
    // Acts on the return from the background, not on leaving. PauseButtonDown is a toggle, so
    // without the m_bPaused test a game already paused would resume here.
    if (!paused && !m_bPaused && m_State == eState::PLAYING && HasChallenges()) PauseButtonDown();
}

// Page hooks ------------------------------------------------------------------------------------

void cGameManager::PageTransitionInEnded(ePage page) {
    // The presence of the key is the mark, not its value, so it is written and saved once, after
    // the page has fully appeared.
    if (page == ePage::FREE_GEMS && !engine::PlayerPrefs::HasKey(kFreeGemsPopupSeenKey)) {
        engine::PlayerPrefs::SetInt(kFreeGemsPopupSeenKey, 1);
        engine::PlayerPrefs::Save();
    }
}

void cGameManager::PageTransitionOutEnded(ePage page) {
    switch (page) {
        case ePage::DISABLE_ADS_SCREEN:
            // With an advert already up, neither a second interstitial is requested nor the
            // closing time recorded.
            if (AdvertActive()) return;
            // The interstitial waits until the offer page is gone. Update then stays in this state
            // while the advert is active, and enters m_AdsFollowOnState afterwards.
            if (m_State == eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON && Main::AdFrameworkManager)
                Main::AdFrameworkManager->ShowInterstitial(m_AdsLocation, nullptr);
            SetAdsPageClosedTime();
            return;
        case ePage::RATE_ME_SCREEN:
            if (Main::RateMeManager) Main::RateMeManager->HasRatingBeenGiven();
            return;
        case ePage::SETTINGS_SCREEN:
        case ePage::SETTINGS_SCREEN_ANDROID:
            if (auto* quality = Main::QualityManager.get()) quality->UpdateDeferredQuality();
            return;
        default: return;
    }
}

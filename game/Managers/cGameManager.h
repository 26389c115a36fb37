// The spine of the game: the current game state and each state's entry actions, the timed transition
// page, the advert breaks between runs, the in-run pause and the page hooks. Entering a state is
// immediate; only the transition page waits, in unscaled time, so it runs while the game is paused.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Helpers/EnumList.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/ITweakable.h"
#include "game/Managers/cGameManager_States.h"
#include "modules/Store/cSimpleStoreItem.h"
#include "modules/UI/cPage.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class ResourceRequest;
}

class cRunningBack;
class cCamera;
class cLockerKeyMeter;
class cGemDisplay;
class cOnFireBar;
class cGolfCart;
class cContinueScreen;
class cFTUEPopupScreen;
class cSkinColours;
class cScoreboardHighScore;
class cPremiumGatchaScreen;
class cCharacterUnlockedScreen;
class cAllowNotificationScreen;

class cGameManager : public engine::Component, public ITweakable {
public:
    // The states and, through StateName, their names come from the one list in cGameManager_States.h.
    enum class eState : std::int32_t { CGAMEMANAGER_STATES(RB_ENUM_LIST_ENTRY) };

    enum class eCleanup : std::int32_t { DONE = 0, UNLOAD_RESOURCES = 1, GC_CLEANUP = 2 };

    // The enumerator's name ("TITLE_SCREEN"), as logs and the run summary write it.
    static const char* StateName(eState state);

    cGameManager();
    ~cGameManager() override;

    // Enters the state and runs its entry actions; an entry action may chain into further states
    // within the same call. The flag is accepted for callers and not used.
    void StartState(eState newState, bool afterAds = false);
    // Shows the transition page for m_TransitionTime seconds of unscaled time, then enters `next`.
    void TransitionToState(eState next);
    // An advert break (the disable-ads offer or an interstitial) at `location` before `followOn`;
    // enters `followOn` at once when no adverts are due.
    void StartStateAfterAds(const std::string& location, eState followOn);

    eState GetState() const { return m_State; }
    bool ShouldShowAdverts() const;
    bool ShouldShowBannerAds() const;
    // Toggles the in-run pause (the pause control, the back key, the return from the background).
    void PauseButtonDown();
    // The transition page's timer runs; buttons refuse presses meanwhile.
    bool IsTransitioning() const { return m_TransitionTimer > 0.0f; }

    // Called by every page when it has finished appearing / disappearing.
    void PageTransitionInEnded(cPage::ePage page);
    void PageTransitionOutEnded(cPage::ePage page);

    // Records now (local time) as the moment the disable-ads page closed.
    void SetAdsPageClosedTime();
    engine::TimePoint GetBlockAdsTime() const { return m_BlockAdsPopupShownTime; }
    bool HasShownAds() const { return m_bShowedAds; }
    // True when the latest prompt was raised from the title, false when raised from a retry.
    bool ShouldTakeActionOnTitleScreen() const { return m_bActionOnTitleScren; }
    float GetInterstitialResultsRetryTimer() const { return m_fInterstitialResultsRetryTimer; }
    // Unloads unused resources; a running transition waits for it to finish.
    void Cleanup();

    // Observer of the advert-removal item: once it is owned, the offer pages close and adverts stop.
    void OnRemoveAdsStoreEvent(cSimpleStoreItem::EventType eventType);

    // The names of the states entered since start, in order (the headless run's summary).
    static const std::vector<std::string>& StatesEntered();

    // ITweakable: grants the starting gems.
    void RegisterForTweakablesUpdate() override;
    void UpdateTweakables() override;

    int ExecutionOrder() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

    eState m_State = eState::LOADING;
    engine::TimePoint m_BlockAdsPopupShownTime{};
    std::string m_AdsLocation;
    eState m_AdsFollowOnState = eState::NONE;
    bool m_bShowedAds = false;
    bool m_bTitleScreenfirstTimeThisSession = true;
    float m_TransitionTime = 1.0f;
    float m_TransitionTimer = 0.0f;
    eState m_TransitionToState = eState::NONE;
    eState m_TransitionFromState = eState::NONE;
    eCleanup m_Cleanup = eCleanup::DONE;
    std::shared_ptr<engine::ResourceRequest> m_AsyncUnloadResources;
    std::unique_ptr<cRunData> m_RunData;

    // Set on the scene object, or by the widget or screen itself when its page wakes it.
    engine::Ref<cRunningBack> m_RunningBack;
    engine::Ref<cCamera> m_Camera;
    engine::Ref<cLockerKeyMeter> m_LockerKeyMeter;
    engine::Ref<cGemDisplay> m_GemDisplay;
    engine::Ref<cOnFireBar> m_OnFireBar;
    engine::Ref<cGolfCart> m_GolfCart;
    engine::Ref<cContinueScreen> m_ContinueScreen;
    engine::Ref<cFTUEPopupScreen> m_GameplayFTUEScreen;
    engine::Ref<cSkinColours> m_SkinColours;
    engine::Ref<cScoreboardHighScore> m_ScoreboardHighscore;
    engine::Ref<cPremiumGatchaScreen> m_PremiumGatcha;
    engine::Ref<cCharacterUnlockedScreen> m_CharacterUnlockedScreen;
    engine::Ref<cAllowNotificationScreen> m_AllowNotificationScreen;

    bool m_bPaused = false;
    std::int32_t m_nPausedTicker = 0;
    bool m_bShowAdAfterLockerScreen = false;
    float m_fInterstitialResultsRetryTimer = 0.0f;
    bool m_bActionOnTitleScren = true;

private:
    // Sets m_State and records the entry.
    void SetState(eState state);
    // A state's entry actions; the state to chain into, if any.
    std::optional<eState> RunEntryActions(eState state, eState previous);
    void EnterTitleScreen(eState previous);
    std::optional<eState> EnterLevelRetry();
    std::optional<eState> EnterShowAdsOnRetry();
    std::optional<eState> EnterFreeGiftLeave(eState previous);
    void ShowFrontendBannerIfAllowed();
    // After an advert break: the frontend banner shows exactly while banners are allowed.
    void SyncFrontendBanner();

    // The time scale in force when the pause began, restored on resume.
    float m_fTimeScaleBeforePause = 1.0f;
    engine::Subscription m_NoAds;
};

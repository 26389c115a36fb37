/*
 * Carries a rewarded video from the request to its payout. AttemptToWatchVideo records the
 * placement, the success state and the controlling page, asks the advert library for a video and
 * enables the component. Update then waits until the library is no longer active, reads the last
 * reward, concludes with or without it and disables the component again. The three recorded values
 * belong to one attempt at a time, and m_ViewAttempted keeps a second one out until the first is
 * concluded. Locations and currencies come from the table built in Awake, which therefore has to
 * run before an attempt.
 */
#include "game/Managers/cVideoAdsManager.h"

#include <algorithm>
#include <limits>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cFreeGemsManager.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/UI/cLockerManager.h"
#include "game/UI/CharacterSelect/cCharacterUnlockedScreen.h"
#include "game/UI/cContinueScreen.h"
#include "game/UI/cFreeGiftScreen.h"
#include "game/UI/cPremiumGatchaScreen.h"
#include "localisation/ScriptLocalization.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/UI/cUIManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"

using eAdType = cVideoAdsManager::eAdType;
using eState = cGameManager::eState;
using ePage = cPage::ePage;

namespace {

// Read in both directions by TypeName and TypeFromName. A new placement needs a row here and one
// in the Awake table; without this one its name comes out as "NONE".
constexpr std::pair<eAdType, const char*> kTypeNames[] = {
    {eAdType::NONE, "NONE"},
    {eAdType::CONTINUE_RUN, "CONTINUE_RUN"},
    {eAdType::DISABLE_ADS, "DISABLE_ADS"},
    {eAdType::FREE_GEMS_POPUP, "FREE_GEMS_POPUP"},
    {eAdType::OPEN_ANOTHER_LOCKER, "OPEN_ANOTHER_LOCKER"},
    {eAdType::SKIP_DAILY_CHALLENGE, "SKIP_DAILY_CHALLENGE"},
    {eAdType::REFRESH_DAILY_CHALLENGES, "REFRESH_DAILY_CHALLENGES"},
    {eAdType::PREMIUM_GACHA_SWAP, "PREMIUM_GACHA_SWAP"},
    {eAdType::DOUBLE_FREE_GIFT_GEMS, "DOUBLE_FREE_GIFT_GEMS"},
};

cUIManager* UI() { return Main::UIManager.get(); }

// NOT_SET is let through quietly because the controlling page is passed on unchecked and may not
// be set.
void Show(ePage page) {
    if (UI() && page != ePage::NOT_SET) UI()->ShowPage(page);
}

void Hide(ePage page) {
    if (UI() && page != ePage::NOT_SET) UI()->HidePage(page);
}

bool PageUp(ePage page) { return UI() && UI()->IsPageActive(page); }

void PageButtonsUsable(ePage page) {
    if (cPage* shown = UI() ? UI()->TryGetPage(page) : nullptr) shown->SetButtonsInteractable(true);
}

cContinueScreen* ContinueScreen() { return Main::GameManager ? Main::GameManager->m_ContinueScreen.get() : nullptr; }

cFreeGiftScreen* FreeGiftScreen() {
    return Main::FreeGiftManager ? Main::FreeGiftManager->m_FreeGiftScreen.get() : nullptr;
}

// The reward of DISABLE_ADS is minutes; held within 32 bits, so a huge reward blocks for as long as
// the library can count rather than wrapping to a negative time.
std::int32_t MinutesToSeconds(std::int32_t minutes) {
    // Multiplied in 64 bits before the clamp: 480 minutes give 28800 seconds, while 35791395
    // minutes would give 2147483700 and are held at 2147483647. Nothing clamps from below, as the
    // caller passes positive rewards only.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{minutes} * 60, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void cVideoAdsManager::Awake() {
    Main::VideoAdsManager = this;
    // Each pair is the location, then the currency. Showing the video and reading its reward both
    // look the currency up here by type.
    m_AdsData = {
        {eAdType::NONE, {"", ""}},
        {eAdType::CONTINUE_RUN, {"ContinueRun", "ContinueRun"}},
        {eAdType::DISABLE_ADS, {"AdsPopup", "DisableAds"}},
        {eAdType::FREE_GEMS_POPUP, {"FreeGemsPopup", "FreeGems"}},
        {eAdType::OPEN_ANOTHER_LOCKER, {"OpenAnotherLocker", "OpenAnotherLocker"}},
        {eAdType::SKIP_DAILY_CHALLENGE, {"SkipDailyChallenge", "SkipDailyChallenge"}},
        {eAdType::REFRESH_DAILY_CHALLENGES, {"RefreshDailyChallenges", "RefreshDailyChallenges"}},
        {eAdType::PREMIUM_GACHA_SWAP, {"PremiumGachaSwap", "PremiumGachaSwap"}},
        {eAdType::DOUBLE_FREE_GIFT_GEMS, {"DoubleFreeGiftGems", "DoubleFreeGiftGems"}},
    };
    // Stays disabled until an attempt starts, since an Update with no video active would conclude
    // an attempt that was never made.
    SetEnabled(false);
    // Takes the loading screen down as soon as an advert has sound; Update hides it again at the
    // end, which covers a silent one. The handler captures nothing, so it does not depend on this
    // object.
    m_AudioSubscription = AdFrameworkManager::AdvertsHaveAudio.Connect([](bool hasAudio) {
        if (hasAudio) Hide(ePage::VIDEO_LOADING_SCREEN);
    });
}

// The event belongs to the class and not to an object, so it does not end with this component.
void cVideoAdsManager::OnDestroy() { m_AudioSubscription.Reset(); }

std::string cVideoAdsManager::GetLocation(eAdType type) const {
    const auto it = m_AdsData.find(type);
    return it != m_AdsData.end() ? it->second.m_Location : std::string();
}

std::string cVideoAdsManager::GetCurrency(eAdType type) const {
    const auto it = m_AdsData.find(type);
    return it != m_AdsData.end() ? it->second.m_Currency : std::string();
}

const char* cVideoAdsManager::TypeName(eAdType type) {
    for (const auto& [value, name] : kTypeNames)
        if (value == type) return name;
    return "NONE";
}

eAdType cVideoAdsManager::TypeFromName(const std::string& name) {
    // The match is exact, including case. An unknown name gives NONE, which the caller cannot tell
    // from the name "NONE" itself.
    for (const auto& [value, typeName] : kTypeNames)
        if (name == typeName) return value;
    return eAdType::NONE;
}

bool cVideoAdsManager::IsBusy() const {
    // The flag covers the gap between the end of the video and the Update that concludes it; the
    // library's own answer covers adverts not started from here.
    return m_ViewAttempted || (Main::AdFrameworkManager && Main::AdFrameworkManager->IsActive(true));
}

// Returns false only when it is refused as busy. A video that could not be shown also returns
// true, after the alert, so true does not mean that one is playing.
bool cVideoAdsManager::AttemptToWatchVideo(eAdType type, eState onSuccessState, ePage controllingPage) {
    if (IsBusy()) {
        // The caller has already locked its page for the video; leaving it locked would strand it.
        RestoreNotShown(type);
        return false;
    }
    // Stored only after the busy check, because a running attempt still needs its own values when
    // it concludes.
    m_CurrentAdType = type;
    m_OnSuccessState = onSuccessState;
    m_ControllingPage = controllingPage;
    AdFrameworkManager* adverts = Main::AdFrameworkManager.get();
    m_ViewAttempted = adverts && adverts->ShowRewardedVideo(GetLocation(type), GetCurrency(type), nullptr);
    if (m_ViewAttempted) {
        Show(ePage::VIDEO_LOADING_SCREEN);
        Hide(controllingPage);
        SetEnabled(true);
        return true;
    }
    cAnalyticsManager::LogVideoUnavailable(GetLocation(type));
    if (Main::VurnApp)
        Main::VurnApp->ShowNativeAlert(Varnel::VurnApp::eNativeMessageType::NATIVE_MESSAGE_STANDARD,
                                       ScriptLocalization::UI_Video::UnavailableTitle(),
                                       ScriptLocalization::UI_Video::UnavailableDescription(),
                                       ScriptLocalization::UI_General::OKButton());
    // The controlling page was not hidden on this path, so it only has to be made usable again.
    RestoreNotShown(type);
    SetEnabled(false);
    return true;
}

// The open page is tested before the type: with the locker or free gift screen up, that page is
// restored whatever the placement was. The continue countdown is restarted only when neither is
// up.
void cVideoAdsManager::RestoreNotShown(eAdType type) {
    if (PageUp(ePage::LOCKER_SCREEN)) {
        if (Main::LockerManager) Main::LockerManager->SetupResults(cLockerManager::eResultsState::FAILED);
        PageButtonsUsable(ePage::LOCKER_SCREEN);
    } else if (PageUp(ePage::FREE_GIFT_SCREEN)) {
        PageButtonsUsable(ePage::FREE_GIFT_SCREEN);
    } else if (type == eAdType::CONTINUE_RUN) {
        if (cContinueScreen* screen = ContinueScreen()) screen->m_bActive = true;
    }
}

void cVideoAdsManager::Update() {
    AdFrameworkManager* adverts = Main::AdFrameworkManager.get();
    if (adverts && adverts->IsActive(true)) return;
    Hide(ePage::VIDEO_LOADING_SCREEN);
    // Starting from zero sends a missing library down the path without a reward.
    std::int32_t reward = 0, error = 0;
    if (adverts) adverts->GetLastReward(GetCurrency(m_CurrentAdType), reward, error);
    if (reward <= 0)
        ConcludeWithoutReward();
    else
        ConcludeWithReward(reward);
    // Cleared only after the conclusion, so an attempt started from inside it is refused as busy
    // and cannot overwrite m_CurrentAdType, which is still read for the final log entry.
    m_ViewAttempted = false;
    SetEnabled(false);
}

void cVideoAdsManager::ConcludeWithoutReward() {
    cAnalyticsManager::LogVideoNotComplete(GetLocation(m_CurrentAdType));
    // Undoes the hiding done when the video started; the cases below then add what the placement
    // needs on top.
    Show(m_ControllingPage);
    cGameManager* game = Main::GameManager.get();
    switch (m_CurrentAdType) {
        case eAdType::DOUBLE_FREE_GIFT_GEMS:
            if (cFreeGiftScreen* screen = FreeGiftScreen()) screen->AdvertSeen(false);
            break;
        case eAdType::PREMIUM_GACHA_SWAP:
            // Starts the title state afresh although the game is already in it; after a level,
            // showing the results page is enough.
            if (game && game->GetState() == eState::TITLE_SCREEN)
                game->StartState(eState::TITLE_SCREEN);
            else if (game && game->GetState() == eState::LEVEL_COMPLETE)
                Show(ePage::RESULTS_SCREEN);
            break;
        case eAdType::OPEN_ANOTHER_LOCKER:
            if (Main::LockerManager) Main::LockerManager->AdvertSeen(false);
            break;
        default:
            break;
    }
}

// Pays out by placement. Only DISABLE_ADS and FREE_GEMS_POPUP use the amount; for the others any
// positive reward counts as a plain yes. The controlling page is not shown again here, so what
// appears next is up to the case and the success state.
void cVideoAdsManager::ConcludeWithReward(std::int32_t reward) {
    cGameManager* game = Main::GameManager.get();
    switch (m_CurrentAdType) {
        case eAdType::CONTINUE_RUN:
            if (game && game->m_RunData) ++game->m_RunData->m_nContinueVideosUsed;
            if (cContinueScreen* screen = ContinueScreen()) screen->m_bActive = false;
            break;
        case eAdType::DISABLE_ADS:
            if (AdFrameworkManager* adverts = Main::AdFrameworkManager.get()) {
                adverts->SetInterstitialBlockTime(MinutesToSeconds(reward));
                adverts->SetBannerBlockTime(MinutesToSeconds(reward));
            }
            cAnalyticsManager::LogAdvertRemovalScreen(cAnalyticsManager::eAdvertRemoval::Video);
            break;
        case eAdType::FREE_GEMS_POPUP:
            if (Main::FreeGemsManager) Main::FreeGemsManager->WatchedVideo(reward);
            break;
        case eAdType::OPEN_ANOTHER_LOCKER:
            if (Main::LockerManager) Main::LockerManager->AdvertSeen(true);
            break;
        case eAdType::SKIP_DAILY_CHALLENGE:
            if (Main::DailyChallengeManager) Main::DailyChallengeManager->SkipChallenge();
            break;
        case eAdType::REFRESH_DAILY_CHALLENGES:
            if (Main::DailyChallengeManager) Main::DailyChallengeManager->RefreshDailyChallenges();
            break;
        case eAdType::PREMIUM_GACHA_SWAP:
            if (game && game->m_PremiumGatcha) game->m_PremiumGatcha->EarnedFreePlay();
            if (game && game->m_CharacterUnlockedScreen) game->m_CharacterUnlockedScreen->SetVideoAdsGacha();
            Show(ePage::GEM_SCREEN);
            Show(ePage::STARBAR_SCREEN);
            Show(ePage::PREMIUM_GACHA_SCREEN);
            break;
        case eAdType::DOUBLE_FREE_GIFT_GEMS:
            if (cFreeGiftScreen* screen = FreeGiftScreen()) screen->AdvertSeen(true);
            break;
        case eAdType::NONE:
            break;
    }
    cAnalyticsManager::LogVideoWatched(GetLocation(m_CurrentAdType));
    // Entered last, so the new state starts with the reward already paid. NONE leaves the game in
    // its present state.
    if (game && m_OnSuccessState != eState::NONE) game->StartState(m_OnSuccessState);
}

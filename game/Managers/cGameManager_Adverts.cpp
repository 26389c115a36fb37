// The advert breaks of cGameManager: when an interstitial or a banner is due, the disable-ads offer
// before a break, the break on a retry, and what owning the advert-removal item changes.
#include "game/Managers/cGameManager.h"

#include <chrono>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/PlayerPrefs.h"

using ePage = cPage::ePage;
using eState = cGameManager::eState;

namespace {

constexpr const char* kLastBlockAdsTimeKey = "LastBlockAdsTime";
constexpr const char* kFrontendBanner = "frontend";

// The value of .NET's DateTime.ToBinary for a local time: the UTC ticks since 0001-01-01 with the
// local-kind flag in the top bit.
std::int64_t LocalDateTimeToBinary(engine::TimePoint local) {
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    constexpr std::uint64_t kLocalKind = 0x8000000000000000ULL;
    // The clock gives local time, so the offset comes off first: at +120 minutes, 14:00 local
    // becomes 12:00 UTC.
    const auto utc = local - std::chrono::minutes(engine::Clock::LocalOffsetMinutes());
    // A tick is 100 ns, so each millisecond is 10000 ticks. One second after the Unix epoch gives
    // 621355968000000000 + 10000000.
    const std::int64_t ticks = kUnixEpochTicks + utc.time_since_epoch().count() * 10000;
    // The flag is set on the unsigned value because it occupies the sign bit; the stored number
    // therefore comes out negative.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalKind);
}

std::int32_t CompletedRuns() {
    // Without statistics the player counts as having no completed runs, which holds adverts back
    // unless the threshold is 0.
    return Main::SaveDataComponentStats ? Main::SaveDataComponentStats->GetNumberOfCompletedRuns() : 0;
}

bool AdvertsRemoved() { return Main::NoAds && Main::NoAds->Owned(); }

}  // namespace

void cGameManager::StartStateAfterAds(const std::string& location, eState followOn) {
    // Both are stored before any decision, as later steps read them: the page hook uses the
    // location, and Update or ADS_FOLLOW_ON_STATE the state to follow.
    m_AdsLocation = location;
    m_AdsFollowOnState = followOn;
    if (!ShouldShowAdverts()) {
        StartState(followOn);
        return;
    }
    m_bShowedAds = true;
    // ShouldShowAdverts has just returned true, which includes the check that this manager exists.
    auto& ads = *Main::AdFrameworkManager;
    const cUIManager* ui = Main::UIManager.get();
    const auto offerInterval = std::chrono::seconds(Main::TweakablesManager->m_DisableAdsPopupTime);
    // A page not shown yet counts as fresh whatever the stored time. Otherwise the interval must
    // be exceeded: with 300 seconds and a closing at 12:00:00, 12:05:00 is too early and 12:05:01
    // is enough.
    const bool offerFresh = !ui || ui->GetPageShownCount(ePage::DISABLE_ADS_SCREEN) == 0 ||
                            m_BlockAdsPopupShownTime < engine::Clock::Now() - offerInterval;
    // The offer precedes only a break where an interstitial can come now, with no skips pending
    // and some remaining; leaving character select goes without it.
    if (offerFresh && ads.GetInterstitialSkipCount(location) == 0 && location != "CharacterSelectLeave" &&
        ads.GetInterstitialsRemaining(location) > 0) {
        StartState(eState::SHOWING_ADS);
        return;
    }
    ads.ShowInterstitial(location, nullptr);
    // Update does the waiting from here. If no advert becomes active, it simply carries on once
    // the UI is idle.
    StartState(eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON);
}

bool cGameManager::ShouldShowAdverts() const {
    return Main::AdFrameworkManager &&
           CompletedRuns() >= Main::TweakablesManager->m_nNumberOfRunsBeforeFirstInterstitial && !AdvertsRemoved() &&
           Main::AdFrameworkManager->GetInterstitialBlockTime() <= 0;
}

bool cGameManager::ShouldShowBannerAds() const {
    if (!Main::AdFrameworkManager || AdvertsRemoved() || Main::AdFrameworkManager->GetBannerBlockTime() > 0)
        return false;
    return CompletedRuns() >= Main::TweakablesManager->m_nNumberOfRunsBeforeFirstBannerAd;
}

std::optional<eState> cGameManager::EnterShowAdsOnRetry() {
    const cTweakablesManager& tweakables = *Main::TweakablesManager;
    const std::int32_t coreLoopsNeeded = tweakables.m_ResultsRetryShownAfterCoreLoops;
    auto* stats = Main::SaveDataComponentStats.get();
    const std::int32_t coreLoops = stats ? stats->GetSaveData().InterstitialsCoreLoops() : 0;
    // Either enough core loops or enough time will do, and a setting of 0 loops makes each retry
    // due.
    const bool due = coreLoopsNeeded == 0 || coreLoops >= coreLoopsNeeded ||
                     m_fInterstitialResultsRetryTimer > static_cast<float>(tweakables.m_ResultsRetryShownAfterSeconds);
    if (!due) return eState::SHOW_ADS_ON_RETRY_COMPLETE;
    StartStateAfterAds("ResultsRetry", eState::SHOW_ADS_ON_RETRY_COMPLETE);
    // Both counters restart even when StartStateAfterAds found no advert allowed, so the next
    // break has to be earned again.
    m_fInterstitialResultsRetryTimer = 0;
    if (stats) stats->GetSaveData().SetInterstitialsCoreLoops(0);
    // StartStateAfterAds has already entered the next state; chaining another would override it.
    return std::nullopt;
}

// Only ever shows the banner; hiding one that is no longer allowed is left to SyncFrontendBanner.
void cGameManager::ShowFrontendBannerIfAllowed() {
    auto* ads = Main::AdFrameworkManager.get();
    if (ads && ShouldShowBannerAds() && !ads->IsBannerAdvertShowing()) ads->ShowBanner(kFrontendBanner);
}

void cGameManager::SyncFrontendBanner() {
    auto* ads = Main::AdFrameworkManager.get();
    if (!ads) return;
    if (ShouldShowBannerAds()) {
        if (!ads->IsBannerAdvertShowing()) ads->ShowBanner(kFrontendBanner);
    } else if (ads->IsBannerAdvertShowing()) {
        ads->HideBanner();
    }
}

void cGameManager::SetAdsPageClosedTime() {
    m_BlockAdsPopupShownTime = engine::Clock::Now();
    engine::PlayerPrefs::SetString(kLastBlockAdsTimeKey,
                                   std::to_string(LocalDateTimeToBinary(m_BlockAdsPopupShownTime)));
}

void cGameManager::OnRemoveAdsStoreEvent(cSimpleStoreItem::EventType eventType) {
    using Event = cSimpleStoreItem::EventType;
    if (eventType != Event::ALREADY_GAINED && eventType != Event::NEWLY_GAINED) return;
    cUIManager* ui = Main::UIManager.get();
    if (ui && (ui->IsPageActive(ePage::DISABLE_ADS_SCREEN) || ui->IsPageActive(ePage::REMOVE_ADS_PURCHASE_SCREEN))) {
        // Logged for a new purchase only, not when ownership was already there.
        if (eventType == Event::NEWLY_GAINED)
            cAnalyticsManager::LogAdvertRemovalScreen(cAnalyticsManager::eAdvertRemoval::IAP);
        ui->HidePage(ePage::DISABLE_ADS_SCREEN);
        ui->HidePage(ePage::REMOVE_ADS_PURCHASE_SCREEN);
        // The interrupted break is abandoned: with the title entered, the closing offer page no
        // longer finds the state that requests an interstitial.
        StartState(eState::TITLE_SCREEN);
    }
    if (auto* ads = Main::AdFrameworkManager.get()) {
        // Runs for both events, even when neither page was open.
        ads->SetPaymentMade();
        if (ads->IsBannerAdvertShowing()) ads->HideBanner();
    }
}

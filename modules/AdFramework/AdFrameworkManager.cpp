#include "modules/AdFramework/AdFrameworkManager.h"

#include "framework/Runtime/Main.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace {
const bool kResetEvents = engine::StaticReset::Register([] {
    AdFrameworkManager::AdvertsHaveAudio.Clear();
    AdFrameworkManager::BannerAdvertOpened.Clear();
});
}  // namespace

void AdFrameworkManager::Awake() { Main::AdFrameworkManager = this; }

bool AdFrameworkManager::ShowInterstitial(const std::string& location, std::function<void()> completion) {
    m_LastInterstitialLocation = location;
    if (completion) completion();
    return false;
}

bool AdFrameworkManager::ShowRewardedVideo(const std::string& /*location*/, const std::string& /*rewardCurrency*/,
                                           std::function<void(bool)> completion) {
    if (!m_RewardedVideoAvailable) return false;
    // The video closes on a later frame, as the library's would.
    const bool rewarded = m_RewardedVideoRewarded;
    if (completion) engine::PostToMain([completion, rewarded] { completion(rewarded); });
    return true;
}

bool AdFrameworkManager::IsActive(bool includeFallback) const {
    return m_AdvertOnScreen || (includeFallback && m_FallbackActive);
}

void AdFrameworkManager::SetPaymentMade() { m_PaymentMade = true; }

std::int32_t AdFrameworkManager::GetInterstitialSkipCount(const std::string& /*location*/) const {
    return m_InterstitialSkipCount;
}

std::int32_t AdFrameworkManager::GetInterstitialsRemaining(const std::string& /*location*/) const {
    return m_InterstitialsRemaining;
}

bool AdFrameworkManager::ShowBanner(const std::string& /*location*/) {
    m_BannerAdShowing = true;
    return true;
}

void AdFrameworkManager::HideBanner() { m_BannerAdShowing = false; }

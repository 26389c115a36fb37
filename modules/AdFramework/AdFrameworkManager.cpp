#include "modules/AdFramework/AdFrameworkManager.h"

#include <string_view>

#include "framework/Runtime/Main.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace {
const bool kResetEvents = engine::StaticReset::Register([] {
    AdFrameworkManager::AdvertsHaveAudio.Clear();
    AdFrameworkManager::BannerAdvertOpened.Clear();
});
}  // namespace

void AdFrameworkManager::Awake() {
    Main::AdFrameworkManager = this;
    AdFrameworkInterface::CallbackMethodNames names;
    names.RewardQueued = RewardQueuedCallback;
    names.RewardGiven = RewardGivenCallback;
    names.AdvertHasAudio = AdvertHasAudioCallback;
    names.BannerAdShowing = BannerAdvertOpenedCallback;
    for (const char* method : {RewardQueuedCallback, RewardGivenCallback, AdvertHasAudioCallback,
                               BannerAdvertOpenedCallback})
        RegisterMessage(method, [this, method](const std::string& text) {
            m_LastMessageTexts[method] = text;
            if (std::string_view(method) == RewardQueuedCallback) m_QueuedString = text;
        });
    AdFrameworkInterface::Attach(*this, std::move(names));
}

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

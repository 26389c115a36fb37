// Stand-in: the game's side of the native advert library, with the library's answers held in plain
// fields: whether interstitials and banners may show, showing them, and the library's notices (an
// advert plays sound). It attaches to the advert bridge and takes the library's four messages, keeping
// each one's last text; the answers themselves do not ask the library yet.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class AdFrameworkManager : public engine::Component {
public:
    // The advert on screen plays sound (true) or has ended (false).
    static inline engine::Event<bool> AdvertsHaveAudio;
    // A banner opened (true) or closed, at the top edge (true) or the bottom, this many pixels high.
    static inline engine::Event<bool, bool, int> BannerAdvertOpened;

    // The messages the library sends to this object, by method name.
    static constexpr const char* RewardQueuedCallback = "RewardQueuedCallback";
    static constexpr const char* RewardGivenCallback = "RewardGivenCallback";
    static constexpr const char* AdvertHasAudioCallback = "AdvertHasAudioCallback";
    static constexpr const char* BannerAdvertOpenedCallback = "BannerAdvertOpenedCallback";

    // Registers as Main::AdFrameworkManager, then attaches to the bridge with the four names.
    void Awake() override;

    // Shows an interstitial at the location; `completion` runs once it has closed (at once when
    // nothing shows). True when one shows.
    bool ShowInterstitial(const std::string& location, std::function<void()> completion);
    // Shows a rewarded video at the placement when one is available; `completion` runs once it has
    // closed, with whether it was watched to the reward. False, and no completion, when none shows.
    bool ShowRewardedVideo(const std::string& location, const std::string& rewardCurrency,
                           std::function<void(bool)> completion);
    // An advert is on screen, or (when asked) a fallback reward runs.
    bool IsActive(bool includeFallback) const;
    void SetPaymentMade();

    std::int32_t GetInterstitialBlockTime() const { return m_InterstitialBlockTime; }
    void SetInterstitialBlockTime(std::int32_t seconds) { m_InterstitialBlockTime = seconds; }
    std::int32_t GetBannerBlockTime() const { return m_BannerBlockTime; }
    std::int32_t GetInterstitialSkipCount(const std::string& location) const;
    std::int32_t GetInterstitialsRemaining(const std::string& location) const;
    bool ShowBanner(const std::string& location);
    void HideBanner();
    bool IsBannerAdvertShowing() const { return m_BannerAdShowing; }

    bool m_BannerAdShowing = false;
    bool m_FallbackActive = false;
    bool m_AdvertOnScreen = false;
    bool m_PaymentMade = false;
    std::int32_t m_InterstitialBlockTime = 0;
    std::int32_t m_BannerBlockTime = 0;
    std::int32_t m_InterstitialSkipCount = 0;
    std::int32_t m_InterstitialsRemaining = 1;
    std::string m_LastInterstitialLocation;
    bool m_RewardedVideoAvailable = false;
    bool m_RewardedVideoRewarded = false;
    // The last queued-reward text of the library.
    std::optional<std::string> m_QueuedString;
    // The last text of each of the four messages, by method name.
    std::map<std::string, std::string> m_LastMessageTexts;
};

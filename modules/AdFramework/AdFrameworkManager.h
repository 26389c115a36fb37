// The game's side of the native advert library: takes the library's four messages (sent only by the
// bridge's drain), decides whether an interstitial may be shown, shows rewarded videos with a
// fallback reward where the library has no video, and keeps the last reward per currency until it
// is read. Every other question goes straight to the bridge.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class AdFrameworkManager : public engine::Component {
public:
    struct sRewardData {
        std::int32_t m_Amount = 0;
        std::int32_t m_Error = 0;
    };
    // One interstitial or rewarded video asked for, for the run's summary: whether it showed (a
    // running fallback counts) and the reward it paid.
    struct sAdvertRequest {
        bool m_bVideo = false;
        std::string m_Location;
        bool m_bShown = false;
        std::int32_t m_Reward = 0;
    };

    // The advert on screen plays sound (true) or not.
    static inline engine::Event<bool> AdvertsHaveAudio;
    // A banner opened (true) or closed, at the top edge (true) or the bottom, this many pixels high.
    static inline engine::Event<bool, bool, int> BannerAdvertOpened;
    // A reward message arrived: currency, amount.
    static inline engine::Event<const std::string&, std::int32_t> RewardReceived;

    // The messages the library sends to this object, by method name.
    static constexpr const char* RewardQueuedCallbackName = "RewardQueuedCallback";
    static constexpr const char* RewardGivenCallbackName = "RewardGivenCallback";
    static constexpr const char* AdvertHasAudioCallbackName = "AdvertHasAudioCallback";
    static constexpr const char* BannerAdvertOpenedCallbackName = "BannerAdvertOpenedCallback";

    // Registers as Main::AdFrameworkManager, then attaches to the bridge with the four names.
    void Awake() override;
    // Runs a kept interstitial completion once neither an advert nor a fallback is active.
    void Update() override;

    // False, with the completion run at once, when adverts are not allowed now, when the
    // advert-removal offer has never been shown at a location without a skip count, or when the
    // library does not show one; else the completion runs once the interstitial has closed.
    bool ShowInterstitial(const std::string& location, std::function<void()> completion);
    // True when the library shows a video or a fallback starts; else the completion hears false.
    // The completion is one-shot: a later call replaces it, and whoever runs it clears it.
    bool ShowRewardedVideo(const std::string& location, const std::string& rewardCurrency,
                           std::function<void(bool)> completion);
    // The library reports an advert on screen, or (when asked) a fallback runs.
    bool IsActive(bool includeFallback) const;
    // The kept reward of the currency, which is then forgotten; 0 and 0 when none is kept.
    void GetLastReward(const std::string& currency, std::int32_t& amount, std::int32_t& error);
    void SetupReward(const std::string& currency, std::int32_t amount, std::int32_t error);
    // Ends a running fallback, paying its reward when `giveReward`.
    void CompleteFallback(bool giveReward);
    void SetPaymentMade();

    // The library's messages.
    void RewardQueuedCallback(const std::string& text);
    void RewardGivenCallback(const std::string& text);
    void AdvertHasAudioCallback(const std::string& text);
    void BannerAdvertOpenedCallback(const std::string& text);

    // Straight to the bridge.
    bool CanShowInterstitial(const std::string& location) const;
    bool HasInterstitialCache() const;
    std::int32_t GetTimeSinceInterstitial() const;
    std::int32_t GetInterstitialSkipCount(const std::string& location) const;
    std::int32_t GetInterstitialsRemaining(const std::string& location) const;
    std::int32_t GetInterstitialAvailableTime(const std::string& location) const;
    bool CanShowRewardedVideo(const std::string& location) const;
    bool HasRewardedVideoCache() const;
    std::int32_t GetTimeSinceRewardedVideo() const;
    std::int32_t GetRewardedVideoAvailableTime(const std::string& location) const;
    std::int32_t GetRewardedVideosRemaining(const std::string& location) const;
    bool ShowBanner(const std::string& location);
    void HideBanner();
    void SetInterstitialBlockTime(std::int32_t seconds);
    std::int32_t GetInterstitialBlockTime() const;
    void SetBannerBlockTime(std::int32_t seconds);
    std::int32_t GetBannerBlockTime() const;
    bool CanShowOfferWall(const std::string& location) const;
    bool GetInterstitialPaymentBlock() const;
    bool GetBannerPaymentBlock() const;
    // The bridge's; while the offer wall shows, touches are blocked.
    bool ShowOfferWall(const std::string& location);

    // The bridge's JSON answers read: the names under "locations" (an element that is not a text
    // reads as null), and whether it may show (unless "canshow" reads "0") with its "msg".
    std::vector<std::optional<std::string>> GetInterstitialLocations() const;
    std::vector<std::optional<std::string>> GetRewardedVideoLocations() const;
    std::vector<std::optional<std::string>> GetBannerLocations() const;
    std::vector<std::optional<std::string>> GetOfferWallLocations() const;
    bool TestCanShowInterstitial(const std::string& location, std::optional<std::string>& message) const;
    bool TestCanShowRewardedVideo(const std::string& location, std::optional<std::string>& message) const;
    bool TestCanShowBanner(const std::string& location, std::optional<std::string>& message) const;
    bool TestCanShowOfferWall(const std::string& location, std::optional<std::string>& message) const;

    bool DoesAdvertHaveAudio() const { return m_AdHasAudio; }
    bool IsBannerAdvertShowing() const { return m_BannerAdShowing; }
    const std::optional<std::string>& GetQueuedString() const { return m_QueuedString; }
    bool IsFallbackActive() const { return m_FallbackActive; }
    const std::vector<sAdvertRequest>& AdvertRequests() const { return m_AdvertRequests; }

    std::optional<std::string> m_QueuedString;
    bool m_AdHasAudio = false;
    bool m_BannerAdShowing = false;
    bool m_FallbackActive = false;
    std::string m_FallbackCurrency;
    std::int32_t m_FallbackReward = 1;
    std::int32_t m_FallbackTime = 30;
    std::int32_t m_FallbackSkipCost = -1;
    std::string m_FallbackSkipCurrency;
    std::map<std::string, sRewardData> m_Rewards;
    std::function<void()> m_OnInterstitialComplete;
    std::function<void(bool)> m_OnRewardedVideoComplete;
    std::int32_t m_RewardValue = 0;

private:
    // Starts the fallback the library describes for the location; false when it describes none.
    bool AttemptFallback(const std::string& location, const std::string& currency);
    void TellRewardedVideoComplete(bool rewarded);
    void RecordRequest(bool video, const std::string& location, bool shown);
    void RecordReward(std::int32_t amount);

    std::vector<sAdvertRequest> m_AdvertRequests;
};

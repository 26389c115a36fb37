// The stand-in for the maker's native advert library behind its C functions: adverts by location
// as its configuration says, each playing for a set span of engine time; its messages queued,
// announced to the callback object with "DrainMessageQueue" and sent during the drain, never to an
// empty method name; an advert stays active until the frame after its messages were sent, so they
// land first. It records each call it is told in the device record "ads". It reaches the engine
// only through the engine's C table.
#pragma once

#include <array>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdConfig.h"
#include "platform/engine/NativeApi.h"

namespace ads {

// The callback members, in the order setRewardCallbacks names them.
enum Member : int {
    kRewardQueued,
    kRewardGiven,
    kRewardOfferWallGiven,
    kAdvertPurchase,
    kAdvertHasAudio,
    kBannerAdShowing,
    kBannerClicked,
    kHaveAdInfo,
    kMemberCount
};

class AdLibrary {
public:
    static AdLibrary& Instance();
    void Attach(const EngineNativeApi* api) { m_api = api; }

    // Every entry point calls this first: counts the call and ends an advert whose time is up.
    void Enter(const char* call);
    // Records a call it is told, with its arguments.
    void Record(const char* call, nlohmann::json arguments);

    void PreInit(const char* objectName);
    void Init(const char* objectName, const char* json, const char* uuid);
    void SetRewardCallbacks(const char* callbackClass, const std::array<const char*, kMemberCount>& methods);
    void SetNewData(const char* data);
    void Drain();

    bool Show(Kind kind, const char* location, const char* currency);
    // Empty when it may show, else why not.
    std::string WhyNot(Kind kind, const char* location) const;
    bool HasCache(Kind kind) const;
    std::string Locations(Kind kind) const;
    const Location* Find(const char* location) const;
    int Remaining(Kind kind, const char* location) const;
    int AvailableTime(const char* location) const;
    int TimeSince(Kind kind) const;
    void HideBanner();
    bool IsActive() const;
    void SetBlockTime(Kind kind, int seconds);
    int BlockTime(Kind kind) const;
    void PaymentMade(int value);
    bool PaymentBlock() const { return m_paymentMade; }

    // Test controls.
    void FinishAdvert();
    void QueueMessage(int member, const char* text);
    void SetAdvertSeconds(double seconds) { m_advertSecondsOverride = seconds; }
    int CallCount(const char* call) const;

private:
    struct Playing {
        Kind kind;
        std::string location;
        std::string currency;
        double endsAt;
    };
    struct Message {
        int member;
        std::string text;
    };

    double Now() const;
    std::int64_t Frame() const;
    void Log(int level, const std::string& text) const;
    void LoadOverrides();
    void Apply(const nlohmann::json& data);
    void End();
    void Queue(int member, std::string text);

    const EngineNativeApi* m_api = nullptr;
    bool m_overridesRead = false;
    nlohmann::json m_overrides = nlohmann::json::object();
    nlohmann::json m_data = nlohmann::json::object();
    Config m_config;
    std::optional<double> m_advertSecondsOverride;

    std::string m_announceObject;  // where "DrainMessageQueue" goes (preInit)
    std::string m_callbackObject;  // where the queued messages go (setRewardCallbacks)
    std::array<std::string, kMemberCount> m_methods;
    bool m_initialised = false;

    std::optional<Playing> m_playing;
    // The frame in which the ended advert's messages were sent; it is active until that frame is over.
    std::optional<std::int64_t> m_closingSentFrame;
    bool m_closing = false;
    bool m_bannerShowing = false;
    bool m_paymentMade = false;
    double m_interstitialBlockedUntil = 0;
    double m_bannerBlockedUntil = 0;
    std::map<std::string, int> m_shown;    // adverts shown per location
    std::map<std::string, int> m_skipped;  // interstitial requests passed over per location
    std::map<std::string, double> m_lastShown;
    std::optional<double> m_lastInterstitialEnd;
    std::optional<double> m_lastVideoEnd;
    std::map<std::string, int> m_calls;

    mutable std::mutex m_queueMutex;  // the queue may be filled from any thread
    std::vector<Message> m_queue;
};

}  // namespace ads

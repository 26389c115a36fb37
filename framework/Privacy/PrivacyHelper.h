// The consent hub: the one place that knows whether the player's consent has been collected and
// what it says. It asks the consent platform when the build integrates one, reads the TCF purpose
// string and signals every registered IConsentListener; it also performs the privacy button.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/Privacy/IConsentListener.h"
#include "platform/engine/Component.h"

namespace android {
class AndroidJavaClass;
}

namespace Kelvane::Privacy {

class PrivacyHelper : public engine::Component {
public:
    static constexpr const char* CMPIntegratedKey = "privacyhelper.cmp.integrated";
    // The build setting holding the maker's privacy-policy page, opened where no options form applies.
    static constexpr const char* PolicyURLKey = "privacyhelper.policy.url";
    // The TCF purposes that must all be granted for analytics consent.
    static constexpr std::array<std::int32_t, 4> AnalyticsPurposes = {1, 8, 9, 10};

    // Queues the hub on the framework root's child "PrivacyHelper", the object the consent class
    // addresses its answers to.
    static void AddToKelvaneManager();

    int ExecutionOrder() const override;
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Appends the listener unless it is there already; a signal given before is not replayed.
    static void RegisterListener(IConsentListener* listener);
    static void UnregisterListener(IConsentListener* listener);

    // Whether every purpose's character in the TCF string is "1"; an empty list gives true.
    static bool ConsentGrantedForTCFPurposes(std::span<const std::int32_t> purposes);
    // The settings page's privacy button: the options form where the GDPR applies, else the
    // privacy-policy page.
    static void PerformPrivacyButtonAction();

    // Creation: reads whether a consent platform is integrated and opens the consent class.
    static void ReadBuildSettings(const std::map<std::string, std::string>& settings);
    // The consent class's answers, delivered as messages to the hub's object.
    static void OnCMPDidLoad(const std::string& data);
    static void OnCMPLoadError(const std::string& data);
    static void OnPrivacyOptionsComplete(const std::string& data);
    // Reads the TCF string afresh and tells every listener registered now.
    static void SignalCMPLoaded();

    static std::optional<bool> ATTrackingAuthorized() { return std::nullopt; }
    static std::optional<bool> AnalyticsConsent() { return s_AnalyticsConsent; }
    static std::optional<bool> GDPRApplies() { return s_GDPRApplies; }
    static bool CMPIntegrated() { return s_CMPIntegrated; }
    static bool CMPLoadError() { return s_CMPLoadError; }
    static bool CMPLoaded() { return s_CMPLoaded; }
    // The listeners have been told that no consent platform is integrated.
    static bool NotIntegratedSignalled() { return s_NotIntegratedSignalled; }
    // As read at the last signal; empty when nothing is stored.
    static const std::string& TCFPurposeConsents() { return s_TCFPurposeConsents; }

    static void ResetStatics();

private:
    static void RequestConsentInfoUpdate();
    // A call to the consent class; its failure is logged and the hub carries on as if unanswered.
    static std::string CallCMP(const char* method, const std::optional<std::string>& key = {});

    static inline std::vector<IConsentListener*> s_Listeners;
    static inline std::optional<bool> s_AnalyticsConsent;
    static inline std::optional<bool> s_GDPRApplies;
    static inline bool s_CMPIntegrated = false;
    static inline bool s_CMPLoadError = false;
    static inline bool s_CMPLoaded = false;
    static inline bool s_NotIntegratedSignalled = false;
    static inline std::string s_TCFPurposeConsents;
    static inline std::string s_PolicyURL;
    static inline std::shared_ptr<android::AndroidJavaClass> _cmpHelper;
};

}  // namespace Kelvane::Privacy

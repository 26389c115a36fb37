// Stand-in: the consent hub as its listeners see it: a list of listeners in registration order and
// whether the GDPR applies, unknown until the consent platform has loaded. No consent platform is
// asked; SignalCMPLoaded records what it would have answered (whether the GDPR applies, and the
// analytics consent read from the stored purposes) and tells the listeners.
#pragma once

#include <optional>
#include <vector>

#include "framework/Privacy/IConsentListener.h"

namespace Kelvane::Privacy {

class PrivacyHelper {
public:
    // Appends the listener unless it is there already; a signal given before is not replayed.
    static void RegisterListener(IConsentListener* listener);
    static void UnregisterListener(IConsentListener* listener);

    // Empty until the consent platform has loaded.
    static std::optional<bool> GDPRApplies() { return s_GDPRApplies; }
    static bool CMPLoaded() { return s_CMPLoaded; }
    // Whether analytics may collect: empty when nothing was stored.
    static std::optional<bool> AnalyticsConsent() { return s_AnalyticsConsent; }

    // The consent platform loaded with this answer: each listener registered now hears OnCMPLoaded.
    static void SignalCMPLoaded(bool gdprApplies, std::optional<bool> analyticsConsent = std::nullopt);
    // The settings page's privacy button; without a consent platform there is no form to open, so
    // it logs that.
    static void PerformPrivacyButtonAction();

    static void ResetStatics();

private:
    static inline std::vector<IConsentListener*> s_Listeners;
    static inline std::optional<bool> s_GDPRApplies;
    static inline bool s_CMPLoaded = false;
    static inline std::optional<bool> s_AnalyticsConsent;
};

}  // namespace Kelvane::Privacy

#include "framework/Privacy/PrivacyHelper.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Privacy {
namespace {

const bool g_reset = engine::StaticReset::Register([] { PrivacyHelper::ResetStatics(); });

}  // namespace

void PrivacyHelper::RegisterListener(IConsentListener* listener) {
    if (listener && std::find(s_Listeners.begin(), s_Listeners.end(), listener) == s_Listeners.end())
        s_Listeners.push_back(listener);
}

void PrivacyHelper::UnregisterListener(IConsentListener* listener) { std::erase(s_Listeners, listener); }

void PrivacyHelper::SignalCMPLoaded(bool gdprApplies, std::optional<bool> analyticsConsent) {
    s_GDPRApplies = gdprApplies;
    s_AnalyticsConsent = analyticsConsent;
    s_CMPLoaded = true;
    // Listeners registered during the signal are not told this time; one that leaves is skipped.
    const std::vector<IConsentListener*> listeners = s_Listeners;
    for (IConsentListener* listener : listeners)
        if (std::find(s_Listeners.begin(), s_Listeners.end(), listener) != s_Listeners.end()) listener->OnCMPLoaded();
}

void PrivacyHelper::PerformPrivacyButtonAction() {
    engine::Log::Info("PrivacyHelper: no consent platform, so there are no privacy options to show");
}

void PrivacyHelper::ResetStatics() {
    s_Listeners.clear();
    s_GDPRApplies.reset();
    s_CMPLoaded = false;
    s_AnalyticsConsent.reset();
}

}  // namespace Kelvane::Privacy

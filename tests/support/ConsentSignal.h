// Drives the consent hub as an integrated consent platform would: the desktop consent class in
// place and its "loaded" answer, telling every registered listener OnCMPLoaded.
#pragma once

#include <optional>
#include <string>

#include "framework/Privacy/PrivacyHelper.h"
#include "platform/android/DesktopPrivacyCMP.h"
#include "platform/engine/PlayerPrefs.h"

namespace testing_support {

inline void SignalConsentLoaded(bool gdprApplies) {
    using Kelvane::Privacy::PrivacyHelper;
    android::DesktopPrivacyCMP::Install();
    PrivacyHelper::ReadBuildSettings({{PrivacyHelper::CMPIntegratedKey, "True"}});
    PrivacyHelper::OnCMPDidLoad(gdprApplies ? "True" : "False");
}

// The platform loaded with every purpose granted (true) or refused (false) under the GDPR, or with
// nothing stored and no GDPR (empty), so the hub's AnalyticsConsent is `consent`.
inline void SignalAnalyticsConsent(std::optional<bool> consent) {
    if (consent) engine::PlayerPrefs::SetString("IABTCF_PurposeConsents", std::string(10, *consent ? '1' : '0'));
    else engine::PlayerPrefs::DeleteKey("IABTCF_PurposeConsents");
    SignalConsentLoaded(consent.has_value());
}

}  // namespace testing_support

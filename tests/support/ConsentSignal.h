// Drives the consent hub as an integrated consent platform would: the desktop consent class in
// place and its "loaded" answer, telling every registered listener OnCMPLoaded.
#pragma once

#include "framework/Privacy/PrivacyHelper.h"
#include "platform/android/DesktopPrivacyCMP.h"

namespace testing_support {

inline void SignalConsentLoaded(bool gdprApplies) {
    using Kelvane::Privacy::PrivacyHelper;
    android::DesktopPrivacyCMP::Install();
    PrivacyHelper::ReadBuildSettings({{PrivacyHelper::CMPIntegratedKey, "True"}});
    PrivacyHelper::OnCMPDidLoad(gdprApplies ? "True" : "False");
}

}  // namespace testing_support

// A receiver of the consent hub's signals, registered with PrivacyHelper.
#pragma once

namespace Kelvane::Privacy {

class IConsentListener {
public:
    virtual ~IConsentListener() = default;
    // Tracking authorisation changed; nothing raises it on this platform.
    virtual void OnATTrackingAuthorizationChange() = 0;
    // The build integrates no consent platform.
    virtual void OnCMPNotIntegrated() = 0;
    // The consent platform has loaded, or its privacy options form has closed.
    virtual void OnCMPLoaded() = 0;
};

}  // namespace Kelvane::Privacy

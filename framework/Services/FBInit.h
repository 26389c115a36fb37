// Brings up the social-network SDK when the build asks for it, before the consent flow or at its
// first signal, activates the app on start and on every resume, and runs the callbacks queued with
// WhenInitialised once the SDK is ready.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/Privacy/IConsentListener.h"
#include "platform/engine/Component.h"

namespace Kelvane::Services {

class FBInit : public engine::Component {
public:
    using InitCompleteDelegate = std::function<void()>;

    // Tells the start-up what the player agreed to; it outlives the component's object.
    class ConsentListener : public Privacy::IConsentListener {
    public:
        void OnATTrackingAuthorizationChange() override {}
        void OnCMPNotIntegrated() override { OnConsent(); }
        void OnCMPLoaded() override { OnConsent(); }

    private:
        static void OnConsent();
    };

    // Queues the component on the framework root's child "FacebookInit".
    static void AddToKelvaneManager();

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // The build settings, each on only when exactly "True".
    static bool ShouldCallFBInit();
    static bool CallFBInitBeforePrivacyFlow();
    static bool CallSetAutoLogAppEventsEnabled();

    // Runs the handler at once when the SDK is initialised, else when it is.
    static void WhenInitialised(InitCompleteDelegate handler);
    static bool IsInitialised() { return _isInitialised; }

    static void ResetStatics();

private:
    static void CallFBInit();
    static void OnInitComplete();
    static void ApplyMobileSettings();

    bool _started = false;
    static inline bool _isInitialised = false;
    // Never set: a request to initialise is not tracked, so the completion and a resume follow the
    // settings alone.
    static inline bool _initCalled = false;
    static inline std::unique_ptr<ConsentListener> _consentListener;
    static inline std::vector<InitCompleteDelegate> InitComplete;
};

}  // namespace Kelvane::Services

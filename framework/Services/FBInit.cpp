/*
 * Starts the social SDK under string settings that decide whether it starts, whether that waits
 * for consent, and whether event logging is switched on. AddToKelvaneManager queues the component
 * before the scene loads; Start then calls CallFBInit or leaves that to the consent listener. Both
 * ways lead to OnInitComplete, which activates the app and releases the queued handlers once. The
 * initialised flag, the listener and the queue are static, so they survive the component's object.
 */
#include "framework/Services/FBInit.h"

#include <string>
#include <utility>

#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/StaticReset.h"
#include "platform/social/SocialSdk.h"

namespace Kelvane::Services {
namespace {

using Base::Runtime::KelvaneManager;

const bool g_reset = engine::StaticReset::Register([] { FBInit::ResetStatics(); });
const bool g_queued = engine::RuntimeInitialize::Register(engine::RuntimeInitializeLoadType::BeforeSceneLoad,
                                                          [] { FBInit::AddToKelvaneManager(); });

// A missing key counts as off, and so does "true" or "1".
bool Setting(const char* key) {
    const auto& settings = KelvaneManager::Settings();
    const auto found = settings.find(key);
    return found != settings.end() && found->second == "True";
}

}  // namespace

void FBInit::AddToKelvaneManager() { KelvaneManager::AddComponentOnStart<FBInit>("FacebookInit"); }

bool FBInit::ShouldCallFBInit() { return Setting("fbinit.call"); }
bool FBInit::CallFBInitBeforePrivacyFlow() { return Setting("fbinit.beforePrivacy"); }
bool FBInit::CallSetAutoLogAppEventsEnabled() { return Setting("fbinit.enablealae"); }

void FBInit::Start() {
    if (_started) return;
    _started = true;
    if (ShouldCallFBInit() && CallFBInitBeforePrivacyFlow()) CallFBInit();
    _consentListener = std::make_unique<ConsentListener>();
    Privacy::PrivacyHelper::RegisterListener(_consentListener.get());
    // Only the object goes: the static listener stays registered, so a consent signal can still
    // apply the logging setting if the SDK was initialised elsewhere.
    if (!ShouldCallFBInit()) engine::Destroy(gameObject());
}

void FBInit::OnApplicationPause(bool paused) {
    if (paused || !_started) return;
    if (social::Sdk::IsInitialized()) social::Sdk::ActivateApp();
    else if (CallFBInitBeforePrivacyFlow() || _initCalled) CallFBInit();
}

void FBInit::ConsentListener::OnConsent() {
    if (ShouldCallFBInit() && !CallFBInitBeforePrivacyFlow()) CallFBInit();
    if (social::Sdk::IsInitialized()) ApplyMobileSettings();
}

void FBInit::CallFBInit() {
    // An SDK that is already up gets no second Init, but the completion still runs so that waiting
    // handlers are released.
    if (social::Sdk::IsInitialized()) {
        OnInitComplete();
        return;
    }
    social::Sdk::Init(&FBInit::OnInitComplete, [](bool) {});
}

void FBInit::OnInitComplete() {
    if (!social::Sdk::IsInitialized()) return;
    if (ShouldCallFBInit()) {
        social::Sdk::SetDataProcessingOptions({"LDU"}, 0, 0);
        social::Sdk::ActivateApp();
    }
    if (_initCalled) ApplyMobileSettings();
    if (_isInitialised) return;
    // Set before the handlers run, so one that calls WhenInitialised again is served at once
    // instead of joining the emptied queue.
    _isInitialised = true;
    // No app-link consumer is connected in this game; joining keeps a later one served.
    Base::Runtime::KelvaneMain::AppLinkOutlet.Connect([] {});
    for (const InitCompleteDelegate& handler : std::exchange(InitComplete, {})) handler();
}

void FBInit::ApplyMobileSettings() {
    if (CallSetAutoLogAppEventsEnabled()) social::Sdk::SetAutoLogAppEventsEnabled(true);
}

void FBInit::WhenInitialised(InitCompleteDelegate handler) {
    if (_isInitialised) handler();
    else InitComplete.push_back(std::move(handler));
}

void FBInit::ResetStatics() {
    _isInitialised = false;
    _initCalled = false;
    _consentListener.reset();
    InitComplete.clear();
}

}  // namespace Kelvane::Services

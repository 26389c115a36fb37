/*
 * Runs the dependency check and, on success, hooks up error reporting, consent and two outlets.
 * Start begins the check, whose answer is posted to the main thread and handled by
 * OnDependenciesChecked. From there PollRequests acts as a small scheduler: it hands over the
 * remote defaults, then runs the configuration fetch and the installation-id request one at a
 * time, and each request ends in Continue, which polls again. Callbacks hold a weak pointer to
 * m_alive, so they do nothing once the component is destroyed.
 */
#include "framework/Services/FirebaseInit.h"

#include <any>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <typeinfo>

#include "framework/Analytics/AbstractAnalyticsManager.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/Messages.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/UnhandledException.h"

namespace Kelvane::Services {
namespace {

using Base::Runtime::KelvaneMain;
using Privacy::PrivacyHelper;

const bool g_reset = engine::StaticReset::Register([] { FirebaseInit::ResetStatics(); });
const bool g_queued = engine::RuntimeInitialize::Register(engine::RuntimeInitializeLoadType::BeforeSceneLoad,
                                                          [] { FirebaseInit::AddToKelvaneManager(); });

crash::ConsentStatus Status(std::span<const std::int32_t> purposes) {
    return PrivacyHelper::ConsentGrantedForTCFPurposes(purposes) ? crash::ConsentStatus::Granted
                                                                 : crash::ConsentStatus::Denied;
}

// A consumer's default as the SDK takes it; a type it cannot hold is left out.
std::optional<nlohmann::json> ToJson(const std::any& value) {
    // The pointer form of any_cast matches only the exact stored type and gives null otherwise, so
    // a default stored as const char*, long or unsigned falls through to nullopt and PollRequests
    // logs a warning for it.
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    if (const auto* v = std::any_cast<int>(&value)) return *v;
    if (const auto* v = std::any_cast<long long>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    return std::nullopt;
}

}  // namespace

void FirebaseInit::AddToKelvaneManager() {
    Base::Runtime::KelvaneManager::AddComponentOnStart<FirebaseInit>("FirebaseInit");
}

void FirebaseInit::Start() {
    // Both requests are due from the start, but neither runs until PollRequests finds a consumer
    // for it.
    _remoteConfigRequestWaiting = true;
    _appInstanceIdRequestWaiting = true;
    std::weak_ptr<FirebaseInit*> alive = m_alive;
    crash::Sdk::CheckDependencies([alive](crash::DependencyStatus status) {
        // The component is reached only inside the posted task, so m_alive is locked on the main
        // thread whichever thread the check answers on.
        engine::PostToMain([alive, status] {
            if (const auto self = alive.lock()) (*self)->OnDependenciesChecked(status);
        });
    });
}

void FirebaseInit::OnDestroy() {
    // From here on every pending callback fails its lock and returns without touching the
    // component.
    m_alive.reset();
    m_logSubscription.Reset();
    m_exceptionSubscription.Reset();
    PrivacyHelper::UnregisterListener(this);
}

void FirebaseInit::OnDependenciesChecked(crash::DependencyStatus status) {
    m_DependencyStatus = status;
    if (status != crash::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + std::string(crash::Name(status)));
    } else {
        PrivacyHelper::RegisterListener(this);
        InitFirebase();
        s_SuccessfullyInitialised = true;
    }
    // Set after a failed check too, so handlers must ask SuccessfullyInitialised for the outcome.
    // It precedes the loop so that a handler calling WhenInitialised runs at once and does not
    // change the list being walked.
    _isInitialised = true;
    for (const InitCompleteDelegate& handler : std::exchange(InitComplete, {})) handler();
}

void FirebaseInit::WhenInitialised(InitCompleteDelegate handler) {
    if (_isInitialised) handler();
    else InitComplete.push_back(std::move(handler));
}

void FirebaseInit::InitFirebase() {
    m_exceptionSubscription = engine::UnhandledException::Raised.Connect(&FirebaseInit::HandleException);
    m_logSubscription = engine::Log::MessageReceived.Connect(&FirebaseInit::HandleLog);
    if (auto* analytics = Analytics::AbstractAnalyticsManager::Instance()) {
        const bool wasEnabled = analytics->FirebaseAnalyticsEnabled();
        analytics->SetFirebaseAnalyticsEnabled(true);
        // The hook runs only on the change from off to on, not when analytics was already enabled.
        if (!wasEnabled) analytics->OnFirebaseAnalyticsEnabled();
    }
    ConnectOutlets();
}

void FirebaseInit::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    if (type == engine::LogType::Assert) HandleException(LoggedAssert(message, stackTrace));
    else if (type == engine::LogType::Exception) HandleException(LoggedException(message, stackTrace));
}

void FirebaseInit::HandleException(const std::exception& e) {
    const auto* logged = dynamic_cast<const LoggedException*>(&e);
    // A LoggedAssert is also a LoggedException, so it must be tested first or it would be reported
    // under the base name. Other exceptions get the compiler's name for their dynamic type, such
    // as "St13runtime_error" for std::runtime_error on Android, and an empty stack trace.
    const char* type = dynamic_cast<const LoggedAssert*>(&e) ? "LoggedAssert" : logged ? "LoggedException" : typeid(e).name();
    crash::Sdk::RecordException(type, e.what(), logged ? logged->StackTrace() : "");
}

// Without a consent platform there are no purposes to translate, so collection goes on and the
// consent types are left alone.
void FirebaseInit::OnCMPNotIntegrated() { crash::Sdk::SetAnalyticsCollectionEnabled(true); }

void FirebaseInit::OnCMPLoaded() {
    if (!s_SuccessfullyInitialised) return;
    const std::string& purposes = PrivacyHelper::TCFPurposeConsents();
    if (purposes.find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
        crash::Sdk::SetAnalyticsCollectionEnabled(true);
        // Where the GDPR applies a blank string grants nothing, so nothing is collected.
        if (PrivacyHelper::AnalyticsConsent() == false) {
            crash::Sdk::SetConsent({{crash::ConsentType::AnalyticsStorage, crash::ConsentStatus::Denied},
                                    {crash::ConsentType::AdStorage, crash::ConsentStatus::Denied},
                                    {crash::ConsentType::AdUserData, crash::ConsentStatus::Denied},
                                    {crash::ConsentType::AdPersonalization, crash::ConsentStatus::Denied}});
            crash::Sdk::SetAnalyticsCollectionEnabled(false);
        }
        return;
    }
    crash::Sdk::SetAnalyticsCollectionEnabled(true);
    crash::Sdk::SetConsent({{crash::ConsentType::AnalyticsStorage, Status(AnalyticsStoragePurposes)},
                            {crash::ConsentType::AdStorage, Status(AdStoragePurposes)},
                            {crash::ConsentType::AdUserData, Status(AdUserDataPurposes)},
                            {crash::ConsentType::AdPersonalization, Status(AdPersonalizationPurposes)}});
    // A refusal of analytics has the last word: even with purpose 1 granted, and AnalyticsStorage
    // with it, collection ends up off.
    if (PrivacyHelper::AnalyticsConsent() == false) crash::Sdk::SetAnalyticsCollectionEnabled(false);
}

bool FirebaseInit::TryGetValue(const std::string& strKey, int& value) const {
    if (m_DependencyStatus != crash::DependencyStatus::Available) return false;
    const crash::ConfigValue v = crash::Sdk::GetValue(strKey);
    // A Static source counts as no value: the caller's variable keeps what it held. Other sources,
    // such as Remote, give true.
    if (v.source == crash::ValueSource::Static) return false;
    value = static_cast<int>(v.longValue);
    return true;
}

bool FirebaseInit::TryGetValue(const std::string& strKey, bool& value) const {
    if (m_DependencyStatus != crash::DependencyStatus::Available) return false;
    const crash::ConfigValue v = crash::Sdk::GetValue(strKey);
    if (v.source == crash::ValueSource::Static) return false;
    value = v.boolValue;
    return true;
}

void FirebaseInit::ConnectOutlets() {
    if (_outletConnectionDone) return;
    _outletConnectionDone = true;
    std::weak_ptr<FirebaseInit*> alive = m_alive;
    // The outlets may outlive this component, so the callback holds it weakly. The direct poll at
    // the end serves consumers that have already joined.
    const auto poll = [alive] {
        if (const auto self = alive.lock()) (*self)->PollRequests(Request::None);
    };
    KelvaneMain::RemoteConfigOutlet.Connect(poll);
    KelvaneMain::AppInstanceIdOutlet.Connect(poll);
    PollRequests(Request::None);
}

// Starts at most one request, preferring the fetch, and passes over the kind that has just
// finished. If the installation-id consumer joins before the defaults are stored, the id is
// requested first, then the fetch runs, and that fetch makes the id due again. A request without a
// consumer stays due until a later poll.
void FirebaseInit::PollRequests(Request finished) {
    const auto& remoteConsumer = KelvaneMain::RemoteConfigOutlet.Consumer();
    if (remoteConsumer && !_remoteConfigSetDefaultsBegun) {
        _remoteConfigSetDefaultsBegun = true;
        std::map<std::string, nlohmann::json> defaults;
        for (const auto& [key, value] : remoteConsumer->Defaults())
            if (auto json = ToJson(value)) defaults[key] = *json;
            else engine::Log::Warning("FirebaseInit: the remote default \"" + key + "\" has a type the SDK cannot hold");
        std::weak_ptr<FirebaseInit*> alive = m_alive;
        // The fetch waits for this completion, which therefore has to poll again itself; the
        // defaults are sent even while another request is in flight.
        crash::Sdk::SetDefaultsAsync(defaults, [alive] {
            if (const auto self = alive.lock()) {
                (*self)->_remoteConfigSetDefaultsCompleted = true;
                (*self)->PollRequests(Request::None);
            }
        });
    }
    if (_currentRequest != Request::None) return;
    if (_remoteConfigRequestWaiting && remoteConsumer && _remoteConfigSetDefaultsCompleted &&
        finished != Request::RemoteConfig) {
        FetchRemoteConfig();
    } else if (_appInstanceIdRequestWaiting && KelvaneMain::AppInstanceIdOutlet.Consumer() &&
               finished != Request::AppInstanceId) {
        RequestAppInstanceId();
    }
}

// The slot is freed before the body runs, so a poll made from within the body may already start
// the next request; the poll below then finds the slot taken and returns. Rethrowing last keeps a
// failing consumer from stalling the queue.
void FirebaseInit::Continue(Request finished, const std::function<void()>& body) {
    _currentRequest = Request::None;
    std::exception_ptr failure;
    try {
        body();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
        failure = std::current_exception();
    }
    PollRequests(finished);
    if (failure) std::rethrow_exception(failure);
}

// The slot stays taken through both fetch and activation, so no id request starts in between. A
// failed fetch leaves the consumer without a refresh but still frees the slot, which lets the id
// request run.
void FirebaseInit::FetchRemoteConfig() {
    _currentRequest = Request::RemoteConfig;
    _remoteConfigRequestWaiting = false;
    std::weak_ptr<FirebaseInit*> alive = m_alive;
    crash::Sdk::FetchAsync([alive](bool ok) {
        const auto self = alive.lock();
        if (!self) return;
        FirebaseInit& me = **self;
        // Every finished fetch makes the installation id due again.
        me._appInstanceIdRequestWaiting = true;
        if (!ok) {
            me.Continue(Request::RemoteConfig, [] {});
            return;
        }
        crash::Sdk::ActivateAsync([alive](bool) {
            const auto inner = alive.lock();
            if (!inner) return;
            FirebaseInit& again = **inner;
            again.Continue(Request::RemoteConfig, [&again] {
                for (const std::string& key : crash::Sdk::Keys()) {
                    const crash::ConfigValue v = crash::Sdk::GetValue(key);
                    // Only values that came from the server become user properties; in-app
                    // defaults are left out.
                    if (v.source == crash::ValueSource::Remote) crash::Sdk::SetUserProperty(key, v.text);
                }
                if (const auto& consumer = KelvaneMain::RemoteConfigOutlet.Consumer()) consumer->Refresh(again);
            });
        });
    });
}

void FirebaseInit::RequestAppInstanceId() {
    _currentRequest = Request::AppInstanceId;
    _appInstanceIdRequestWaiting = false;
    std::weak_ptr<FirebaseInit*> alive = m_alive;
    // The id can be captured by reference below because Continue runs the body before it returns.
    crash::Sdk::GetInstallationIdAsync([alive](std::optional<std::string> id) {
        const auto self = alive.lock();
        if (!self) return;
        (*self)->Continue(Request::AppInstanceId, [&id] {
            const auto& consumer = KelvaneMain::AppInstanceIdOutlet.Consumer();
            if (!consumer) return;
            if (id) consumer->Refresh(*id);
            else consumer->RefreshFailed();
        });
    });
}

// Queued handlers are dropped without running. Request flags and subscriptions belong to the
// component, so a new one starts with its own.
void FirebaseInit::ResetStatics() {
    crash::Sdk::WaitForCheck();
    _isInitialised = false;
    s_SuccessfullyInitialised = false;
    InitComplete.clear();
}

}  // namespace Kelvane::Services

// Brings up the crash-reporting SDK: runs its dependency check, then reports unhandled exceptions
// and logged asserts and exceptions, sets the SDK's analytics consent from the consent hub, and
// serves the remote-configuration and installation-id outlets. Callbacks queued with
// WhenInitialised run once the check has finished, whether or not it succeeded.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Privacy/IConsentListener.h"
#include "framework/Runtime/IRemoteConfig.h"
#include "platform/analytics/crash/CrashSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

namespace Kelvane::Services {

// An exception reported from a log line: its stack trace is the logged line's, not the reporter's.
class LoggedException : public std::exception {
public:
    LoggedException(std::string message, std::string stackTrace)
        : m_message(std::move(message)), m_stackTrace(std::move(stackTrace)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& StackTrace() const { return m_stackTrace; }

private:
    std::string m_message;
    std::string m_stackTrace;
};

class LoggedAssert : public LoggedException {
public:
    using LoggedException::LoggedException;
};

class FirebaseInit : public engine::Component, public Privacy::IConsentListener, public Base::Runtime::IRemoteConfig {
public:
    enum class Request { None = 0, AppInstanceId = 1, RemoteConfig = 2 };
    using InitCompleteDelegate = std::function<void()>;

    static constexpr std::array<std::int32_t, 1> AnalyticsStoragePurposes = {1};
    static constexpr std::array<std::int32_t, 1> AdStoragePurposes = {1};
    static constexpr std::array<std::int32_t, 2> AdUserDataPurposes = {1, 7};
    static constexpr std::array<std::int32_t, 2> AdPersonalizationPurposes = {3, 4};

    // Queues the component on the framework root's child "FirebaseInit".
    static void AddToKelvaneManager();

    void Start() override;
    void OnDestroy() override;

    // Runs the handler at once when the dependency check has finished, else when it does.
    static void WhenInitialised(InitCompleteDelegate handler);
    static bool SuccessfullyInitialised() { return s_SuccessfullyInitialised; }
    static bool IsInitialised() { return _isInitialised; }

    crash::DependencyStatus DependencyStatus() const { return m_DependencyStatus; }

    void OnATTrackingAuthorizationChange() override {}
    void OnCMPNotIntegrated() override;
    void OnCMPLoaded() override;

    bool TryGetValue(const std::string& strKey, int& value) const override;
    bool TryGetValue(const std::string& strKey, bool& value) const override;

    // Records a logged assert or exception with crash reporting; other lines are not reported.
    static void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    static void HandleException(const std::exception& e);

    static void ResetStatics();

private:
    void OnDependenciesChecked(crash::DependencyStatus status);
    void InitFirebase();
    void ConnectOutlets();
    void PollRequests(Request finished);
    void FetchRemoteConfig();
    void RequestAppInstanceId();
    // Clears the request in flight and polls the next; an exception from `body` is logged and passed
    // on after that poll.
    void Continue(Request finished, const std::function<void()>& body);

    crash::DependencyStatus m_DependencyStatus = crash::DependencyStatus::UnavailableOther;
    bool _outletConnectionDone = false;
    Request _currentRequest = Request::None;
    bool _remoteConfigRequestWaiting = false;
    bool _appInstanceIdRequestWaiting = false;
    bool _remoteConfigSetDefaultsBegun = false;
    bool _remoteConfigSetDefaultsCompleted = false;
    engine::Subscription m_logSubscription;
    engine::Subscription m_exceptionSubscription;
    // Continuations posted to the main thread reach this component only while it lives.
    std::shared_ptr<FirebaseInit*> m_alive = std::make_shared<FirebaseInit*>(this);

    static inline bool _isInitialised = false;
    static inline bool s_SuccessfullyInitialised = false;
    static inline std::vector<InitCompleteDelegate> InitComplete;
};

}  // namespace Kelvane::Services

// Stand-in: the crash-reporting, analytics and remote-configuration SDK, as its start-up component
// calls it. Its dependency check finishes on a thread of its own with the status the device file's
// "crash" key names; the remote values come from its "remote_config" key. Every call that would
// send something is recorded in device/crash.jsonl.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crash {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view Name(DependencyStatus status);

enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };

// Where a remote value came from.
enum class ValueSource { Static, Default, Remote };
struct ConfigValue {
    std::int64_t longValue = 0;
    bool boolValue = false;
    std::string text;
    ValueSource source = ValueSource::Static;
};

class Sdk {
public:
    // Starts the check on its own thread; `done` runs on that thread with the status.
    static void CheckDependencies(std::function<void(DependencyStatus)> done);
    // Waits for a running check (tests, shutdown).
    static void WaitForCheck();

    static void RecordException(const std::string& type, const std::string& message, const std::string& stackTrace);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetConsent(const std::map<ConsentType, ConsentStatus>& consent);
    static void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);

    // Remote configuration. Each asynchronous call completes on a later frame, on the main thread.
    static void SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults, std::function<void()> done);
    static void FetchAsync(std::function<void(bool ok)> done);
    static void ActivateAsync(std::function<void(bool activated)> done);
    static std::vector<std::string> Keys();
    static ConfigValue GetValue(const std::string& key);
    // The installation id, or nullopt when the request failed.
    static void GetInstallationIdAsync(std::function<void(std::optional<std::string>)> done);
};

}  // namespace crash

/*
 * Answers dependency checks, analytics calls and remote-configuration reads from g_state, which
 * the handlers for the "crash" and "remote_config" keys fill in. Calls such as LogEvent and
 * SetConsent just append an entry to the "crash" record. Remote values pass through two stages:
 * the handler stores them as fetched, and ActivateAsync copies them to active, where Keys and
 * GetValue look before turning to the defaults. The dependency check runs on one thread, which is
 * joined before the next check, a static reset or the end of the process.
 */
#include "platform/analytics/crash/CrashSdk.h"

#include <array>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace crash {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
constexpr const char* kRecord = "crash";

// Read in both directions: Name turns a status into its text, and the "crash" key's handler turns
// text into a status.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kStatusNames = {{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

struct State {
    DependencyStatus status = DependencyStatus::Available;
    Json fetched = Json::object();
    Json active = Json::object();
    std::map<std::string, Json> defaults;
};

State g_state;
std::mutex g_checkMutex;
std::thread g_check;

// Returns at once when no check was started or it was already joined. A check's callback must not
// call this, directly or through CheckDependencies, because its thread would wait for itself.
void JoinCheck() {
    std::lock_guard lock(g_checkMutex);
    if (g_check.joinable()) g_check.join();
}

// The thread must not outlive the process's statics.
struct CheckJoiner {
    // g_joiner is defined after g_check and g_checkMutex, so it is destroyed before them;
    // destroying a std::thread that is still joinable would terminate the process.
    ~CheckJoiner() { JoinCheck(); }
} g_joiner;

const bool g_reset = engine::StaticReset::Register([] {
    // A running callback finishes before the state is replaced.
    JoinCheck();
    g_state = {};
});

const bool g_crashKey = device::DeviceFile::RegisterKey("crash", [](const Json& value) {
    if (value.is_string())
        for (const auto& [status, name] : kStatusNames)
            if (value.get<std::string>() == name) {
                g_state.status = status;
                return;
            }
    throw std::invalid_argument("must name a dependency status, such as \"Available\" or \"UnavailableMissing\"");
});

const bool g_remoteKey = device::DeviceFile::RegisterKey("remote_config", [](const Json& value) {
    if (!value.is_object()) throw std::invalid_argument("must be an object of keys and values");
    // Null counts as primitive in this JSON library, so it needs its own test. The whole object is
    // checked before the assignment below, so one bad value leaves the earlier fetched set
    // untouched.
    for (const auto& [key, v] : value.items())
        if (!v.is_primitive() || v.is_null())
            throw std::invalid_argument("the value of \"" + key + "\" must be a number, true, false or a text");
    g_state.fetched = value;
});

const char* ConsentTypeName(ConsentType type) {
    switch (type) {
        case ConsentType::AnalyticsStorage: return "analytics_storage";
        case ConsentType::AdStorage: return "ad_storage";
        case ConsentType::AdUserData: return "ad_user_data";
        case ConsentType::AdPersonalization: return "ad_personalization";
    }
    return "unknown";
}

// Fills all three readings of one value, whichever type it has. The number 2.9 gives longValue 2,
// boolValue true and text "2.9", while 0.5 truncates to 0 and so reads as false.
ConfigValue FromJson(const Json& v, ValueSource source) {
    ConfigValue value;
    value.source = source;
    if (v.is_boolean()) {
        value.boolValue = v.get<bool>();
        value.longValue = value.boolValue ? 1 : 0;
        value.text = value.boolValue ? "true" : "false";
    } else if (v.is_number()) {
        value.longValue = v.is_number_float() ? static_cast<std::int64_t>(v.get<double>()) : v.get<std::int64_t>();
        value.boolValue = value.longValue != 0;
        value.text = v.dump();
    } else if (v.is_string()) {
        value.text = v.get<std::string>();
        // Only these two exact spellings are true: the text "12" gives longValue 12 but boolValue
        // false, and "true" gives true with longValue 0.
        value.boolValue = value.text == "true" || value.text == "1";
        try {
            value.longValue = std::stoll(value.text);
        } catch (const std::exception&) {
            // std::stoll throws for text that does not start with a number or is out of range;
            // both read as 0.
            value.longValue = 0;
        }
    }
    return value;
}

}  // namespace

std::string_view Name(DependencyStatus status) {
    for (const auto& [s, name] : kStatusNames)
        if (s == status) return name;
    return "UnavailableOther";
}

void Sdk::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // Assigning to a std::thread that is still joinable terminates the process, so the previous
    // check has to be joined first.
    JoinCheck();
    // Copied here so that the new thread works on its own value and never reads g_state.
    const DependencyStatus status = g_state.status;
    device::CallRecord::Append(kRecord, "checkDependencies", OrderedJson::array());
    std::lock_guard lock(g_checkMutex);
    g_check = std::thread([status, done = std::move(done)] { done(status); });
}

void Sdk::WaitForCheck() { JoinCheck(); }

void Sdk::RecordException(const std::string& type, const std::string& message, const std::string& stackTrace) {
    device::CallRecord::Append(kRecord, "recordException", {type, message, stackTrace});
}

void Sdk::SetAnalyticsCollectionEnabled(bool enabled) {
    device::CallRecord::Append(kRecord, "setAnalyticsCollectionEnabled", {enabled});
}

void Sdk::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    OrderedJson map = OrderedJson::object();
    for (const auto& [type, status] : consent)
        map[ConsentTypeName(type)] = status == ConsentStatus::Granted ? "granted" : "denied";
    device::CallRecord::Append(kRecord, "setConsent", {map});
}

// Parameters keep the caller's order; a repeated key keeps its first position but takes the last
// value.
void Sdk::LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    OrderedJson params = OrderedJson::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    device::CallRecord::Append(kRecord, "logEvent", {name, params});
}

void Sdk::SetUserProperty(const std::string& name, const std::string& value) {
    device::CallRecord::Append(kRecord, "setUserProperty", {name, value});
}

void Sdk::SetDefaultsAsync(const std::map<std::string, Json>& defaults, std::function<void()> done) {
    // Replaces the whole earlier set at once; only the callback waits for the main-thread queue.
    g_state.defaults = defaults;
    engine::PostToMain(std::move(done));
}

// Changes no values: GetValue gives the same answers until ActivateAsync runs.
void Sdk::FetchAsync(std::function<void(bool)> done) {
    device::CallRecord::Append(kRecord, "fetch", OrderedJson::array());
    engine::PostToMain([done = std::move(done)] { done(true); });
}

void Sdk::ActivateAsync(std::function<void(bool)> done) {
    // Compared before the copy, since afterwards the two are equal. A second activation with
    // nothing newly fetched therefore reports false.
    const bool changed = g_state.active != g_state.fetched;
    g_state.active = g_state.fetched;
    engine::PostToMain([done = std::move(done), changed] { done(changed); });
}

// Active keys come first, then the defaults they do not cover, so no key appears twice: active a
// and b with defaults b and c give a, b, c.
std::vector<std::string> Sdk::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : g_state.active.items()) keys.push_back(key);
    for (const auto& [key, value] : g_state.defaults)
        if (!g_state.active.contains(key)) keys.push_back(key);
    return keys;
}

ConfigValue Sdk::GetValue(const std::string& key) {
    if (g_state.active.contains(key)) return FromJson(g_state.active.at(key), ValueSource::Remote);
    if (const auto found = g_state.defaults.find(key); found != g_state.defaults.end())
        return FromJson(found->second, ValueSource::Default);
    // A key in neither set yields zero, false and empty text with the source Static, which tells
    // it apart from a stored zero.
    return {};
}

void Sdk::GetInstallationIdAsync(std::function<void(std::optional<std::string>)> done) {
    device::CallRecord::Append(kRecord, "getInstallationId", OrderedJson::array());
    engine::PostToMain([done = std::move(done)] { done(std::string("desktop-installation")); });
}

}  // namespace crash

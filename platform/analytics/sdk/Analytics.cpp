/*
 * Turns each analytics call into one entry of the "analytics" record, made of a call name and an
 * array of arguments. The public methods go through Record, which fixes the record's name in one
 * place. The only state is the initialized flag, which Initialize sets and ResetForTests clears;
 * the event methods do not consult it, so events are recorded before Initialize too.
 */
#include "platform/analytics/sdk/Analytics.h"

#include "platform/device/CallRecord.h"
#include "platform/engine/StaticReset.h"

namespace analytics {
namespace {

constexpr const char* kRecord = "analytics";

// The default is an empty array rather than null, so a call without arguments, such as Setup,
// still records a list.
void Record(const std::string& call, nlohmann::ordered_json args = nlohmann::ordered_json::array()) {
    device::CallRecord::Append(kRecord, call, std::move(args));
}

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

}  // namespace

// The variable exists for its initialiser, which registers the reset while statics are being set
// up.
[[maybe_unused]] static const bool g_reset = engine::StaticReset::Register([] { GameAnalytics::ResetForTests(); });

void GameAnalytics::ResetForTests() { s_initialized = false; }

void GameAnalytics::Setup() { Record("setup"); }

void GameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
    // Set whether or not the keys are empty; the recorded flag is what shows that one was missing.
    s_initialized = true;
    Record("initialize", {!gameKey.empty() && !secretKey.empty()});
}

void GameAnalytics::SetEnabledErrorReporting(bool enabled) { Record("setEnabledErrorReporting", {enabled}); }
void GameAnalytics::SetEnabledFpsHistogram(bool enabled) { Record("setEnabledFpsHistogram", {enabled}); }
void GameAnalytics::SetEnabledFpsCriticalEvents(bool enabled) { Record("setEnabledFpsCriticalEvents", {enabled}); }
void GameAnalytics::SetCustomDimension01(const std::string& dimension) { Record("setCustomDimension01", {dimension}); }

void GameAnalytics::NewDesignEvent(const std::string& eventName) { Record("design", {eventName}); }
// Shares the name "design" with the overload above; the second argument tells them apart. The
// float is widened to double, so 0.1f is recorded as 0.10000000149011612.
void GameAnalytics::NewDesignEvent(const std::string& eventName, float eventValue) {
    Record("design", {eventName, eventValue});
}

void GameAnalytics::NewBusinessEvent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                                     const std::string& itemId, const std::string& cartType) {
    Record("business", {currency, amount, itemType, itemId, cartType});
}

void GameAnalytics::NewResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                                     const std::string& itemType, const std::string& itemId) {
    // Any flow type other than Source is written as "Sink".
    Record("resource", {flowType == ResourceFlowType::Source ? "Source" : "Sink", currency, amount, itemType, itemId});
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02, const std::string& progression03) {
    Record("progression", {StatusName(status), progression01, progression02, progression03});
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02, const std::string& progression03,
                                        std::int32_t score) {
    // The score is a fifth argument, so a score of 0 stays distinct from an entry without one.
    Record("progression", {StatusName(status), progression01, progression02, progression03, score});
}

}  // namespace analytics

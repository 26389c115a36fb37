/*
 * Appends each event to the "crash" record as a "logEvent" entry holding the name and its
 * parameters in sorted key order.
 */
#include "platform/analytics/crash/CrashAnalytics.h"

#include "platform/device/CallRecord.h"

namespace crash {

void CrashAnalytics::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    device::CallRecord::Append("crash", "logEvent", {name, params});
}

}  // namespace crash

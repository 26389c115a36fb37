// Stand-in: the crash-reporting SDK's analytics as the purchase events reach it. It sends nothing;
// each event is written to device/crash.jsonl. Whether it would collect is the SDK's own setting,
// not the caller's.
#pragma once

#include <map>
#include <string>

namespace crash {

class CrashAnalytics {
public:
    static void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
};

}  // namespace crash

/*
 * Turns a web date into a server clock that runs on between responses. UpdateOnlineTimestamp
 * stores the parsed time beside the real time since start-up at that moment, and the getters add
 * the real time passed since. The two numbers only make sense as a pair and must be written
 * together. The component is queued with the framework root before the first scene loads and
 * becomes Instance when it awakes.
 */
#include "framework/Runtime/OnlineTimeManagement.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"

namespace Kelvane::Base::Runtime {
namespace {

[[maybe_unused]] const bool reset = engine::StaticReset::Register([] { OnlineTimeManagement::Instance.Reset(); });
[[maybe_unused]] const bool queued = engine::RuntimeInitialize::Register(
    engine::RuntimeInitializeLoadType::BeforeSceneLoad, [] { OnlineTimeManagement::AddToKelvaneManager(); });

// The order matters: Sunday is 0, as in weekday::c_encoding(), and the index of a month plus 1 is
// its number.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

void OnlineTimeManagement::AddToKelvaneManager() {
    KelvaneManager::AddComponentOnStart<OnlineTimeManagement>("OnlineTimeManagement");
}

void OnlineTimeManagement::Awake() { Instance = this; }

bool OnlineTimeManagement::ParseWebDate(const std::string& text, double& seconds) {
    using namespace std::chrono;
    // Three letters and a terminator each, matching the width of 3 in the scan format.
    char day[4] = {}, month[4] = {}, zone[4] = {};
    int dd = 0, yyyy = 0, hh = 0, mi = 0, ss = 0, consumed = 0;
    // The final %n stores how many characters were read and does not count towards the 8 fields.
    if (std::sscanf(text.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %3[A-Z]%n", day, &dd, month, &yyyy, &hh,
                    &mi, &ss, zone, &consumed) != 8)
        return false;
    // Rejects trailing text: in "... GMT+1" the scan stops after "GMT", short of the full length.
    if (static_cast<std::size_t>(consumed) != text.size()) return false;
    if (std::string_view(zone) != "GMT" && std::string_view(zone) != "UTC") return false;
    const int weekday = IndexOf(kDays, day);
    const int monthIndex = IndexOf(kMonths, month);
    if (weekday < 0 || monthIndex < 0 || hh > 23 || mi > 59 || ss > 59) return false;
    const year_month_day date{year{yyyy}, std::chrono::month{static_cast<unsigned>(monthIndex + 1)},
                              std::chrono::day{static_cast<unsigned>(dd)}};
    // Needed before the conversion, because sys_days would silently turn 30 February into a day in
    // March.
    if (!date.ok()) return false;
    const sys_days days{date};
    // The named day of the week must be the date's own.
    if (std::chrono::weekday{days}.c_encoding() != static_cast<unsigned>(weekday)) return false;
    // For "Sun, 06 Nov 1994 08:49:37 GMT" this is 9075 days (784080000 s) plus 31777 s, giving
    // 784111777.
    seconds = static_cast<double>((days.time_since_epoch() + hours{hh} + minutes{mi} + std::chrono::seconds{ss}) /
                                  std::chrono::seconds{1});
    return true;
}

void OnlineTimeManagement::UpdateOnlineTimestamp(const std::string& timeStamp) {
    double seconds = 0;
    // Parsing into a local first keeps the earlier pair intact when the text is bad.
    if (!ParseWebDate(timeStamp, seconds))
        throw std::invalid_argument("String was not recognized as a valid DateTime.");
    onlineTimestamp = seconds;
    realtimeAtTimestamp = engine::Time::realtimeSinceStartup();
}

bool OnlineTimeManagement::GetOnlineTime(double& onlineTime) const {
    if (!HaveOnlineTime()) {
        onlineTime = 0;
        return false;
    }
    // A server time of 1000 recorded at real time 20 and read at 50 gives 1030. Changing the
    // device's clock setting does not enter into it.
    onlineTime = onlineTimestamp + (engine::Time::realtimeSinceStartup() - realtimeAtTimestamp);
    return true;
}

bool OnlineTimeManagement::GetOnlineTimeSince(double referenceTime, double& elapsedTime) const {
    double now = 0;
    if (!GetOnlineTime(now)) {
        elapsedTime = 0;
        return false;
    }
    // Negative when the reference lies ahead of the server time.
    elapsedTime = now - referenceTime;
    return true;
}

}  // namespace Kelvane::Base::Runtime

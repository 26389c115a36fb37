/*
 * Supplies the current time from one of three places and converts time points to and from ISO-8601
 * text. UtcNow prefers simulated time, then an injected source, then the system clock; Now adds
 * the local offset to whichever was used. All state is shared by the whole process and
 * unsynchronised, and a registered reset puts it back to live behaviour.
 */
#include "platform/engine/Clock.h"

#include <cstdio>
#include <ctime>

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
std::function<TimePoint()> g_source;
bool g_simulated = false;
TimePoint g_simNow{};
double g_simCarry = 0;  // sub-millisecond part of simulated time
// Read once at start-up, so a later change of the zone or of daylight saving is not noticed.
// tm_gmtoff is in seconds: 7200 becomes 120 minutes.
int g_offsetMinutes = [] {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}();
// Must stay below g_offsetMinutes: it copies the start-up value, in order of definition, for the
// reset to restore.
const int g_systemOffset = g_offsetMinutes;

// g_simNow is left alone, since UtcNow reads it only in simulated mode and StartSimulated sets it
// first.
const bool g_reset = StaticReset::Register([] {
    g_source = nullptr;
    g_simulated = false;
    g_simCarry = 0;
    g_offsetMinutes = g_systemOffset;
});
}  // namespace

TimePoint Clock::UtcNow() {
    if (g_simulated) return g_simNow;
    if (g_source) return g_source();
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

TimePoint Clock::Now() { return UtcNow() + std::chrono::minutes(g_offsetMinutes); }
int Clock::LocalOffsetMinutes() { return g_offsetMinutes; }
void Clock::SetLocalOffsetMinutes(int minutes) { g_offsetMinutes = minutes; }

void Clock::SetSource(std::function<TimePoint()> source) {
    // Simulated time would otherwise hide the new source.
    g_simulated = false;
    g_source = std::move(source);
}

void Clock::StartSimulated(TimePoint start) {
    g_simulated = true;
    g_simNow = start;
    g_simCarry = 0;
}

void Clock::Advance(std::chrono::duration<double> seconds) {
    // Whole milliseconds move the clock and the rest is carried, so short frames do not lose time.
    // Two steps of 16.667 ms move it by 16 and then 17, leaving about 0.334.
    g_simCarry += seconds.count() * 1000.0;
    const auto whole = static_cast<long long>(g_simCarry);
    g_simCarry -= static_cast<double>(whole);
    g_simNow += std::chrono::milliseconds(whole);
}

bool Clock::IsSimulated() { return g_simulated; }

std::optional<TimePoint> Clock::ParseIso8601(std::string_view text) {
    int y, mo, d, h, mi, s;
    int consumed = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string str(text);
    // %n stores how far the match got but is not counted in the result, so success is 6.
    if (std::sscanf(str.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6)
        return std::nullopt;
    // Second 60 is let through for leap seconds; the sum below carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    std::string_view rest = text.substr(static_cast<std::size_t>(consumed));
    int millis = 0;
    if (!rest.empty() && rest[0] == '.') {
        std::size_t i = 1;
        int digits = 0;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
            // Digits past the third are dropped, not rounded: .1239 gives 123.
            if (digits < 3) millis = millis * 10 + (rest[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0) return std::nullopt;
        // Pads short fractions, so .5 means 500 ms.
        for (int k = digits; k < 3; ++k) millis *= 10;
        rest = rest.substr(i);
    }
    int offset = 0;
    if (rest == "Z" || rest.empty()) {
        offset = 0;
    } else if ((rest[0] == '+' || rest[0] == '-') && rest.size() == 6 && rest[3] == ':') {
        const int oh = (rest[1] - '0') * 10 + (rest[2] - '0');
        const int om = (rest[4] - '0') * 10 + (rest[5] - '0');
        // "-05:30" gives -(5 * 60 + 30) = -330.
        offset = (oh * 60 + om) * (rest[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Catches days the month lacks, such as 30 February.
    if (!ymd.ok()) return std::nullopt;
    // Subtracting the offset leads to UTC: 12:00+02:00 becomes 10:00Z.
    const auto t =
        sys_days{ymd} + hours{h} + minutes{mi} + std::chrono::seconds{s} + milliseconds{millis} - minutes{offset};
    return time_point_cast<milliseconds>(t);
}

std::string Clock::FormatIso8601(TimePoint t) {
    using namespace std::chrono;
    // floor, not truncation, keeps the time of day positive before 1970: one millisecond before
    // the epoch is 23:59:59.999 on 31 December 1969.
    const auto days = floor<std::chrono::days>(t);
    const year_month_day ymd{days};
    const hh_mm_ss hms{t - days};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return buf;
}

}  // namespace engine

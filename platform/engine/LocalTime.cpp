/*
 * Does wall-clock arithmetic on a single count of milliseconds, as if the local clock ran in UTC,
 * so that calendar fields, midnights and differences come from plain division by the length of a
 * day. The time zone enters in two places: FromInstant adds the zone's offset, and ToInstant asks
 * mktime which instant shows the same fields. ToIso8601 goes through both to find the offset it
 * prints. The zone lookups work in whole seconds, and the milliseconds are carried around them.
 */
#include "platform/engine/LocalTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

namespace engine {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;
using std::chrono::sys_days;

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86400 * kMsPerSecond;

// Rounds toward negative infinity, where C++ division truncates toward zero. This keeps times
// before 1970 in the right second and day: FloorDiv(-1, 1000) is 0 - 1 = -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::chrono::year_month_day Civil(std::int64_t wallMs) {
    return std::chrono::year_month_day{sys_days{days{FloorDiv(wallMs, kMsPerDay)}}};
}

// Stays in 0..86399999 for negative times too: -1 ms gives -1 + 86400000 = 86399999, the last
// millisecond of 1969-12-31.
std::int64_t MsOfDay(std::int64_t wallMs) { return wallMs - FloorDiv(wallMs, kMsPerDay) * kMsPerDay; }

std::tm ToTm(std::int64_t wallMs) {
    const auto ymd = Civil(wallMs);
    const auto secs = MsOfDay(wallMs) / kMsPerSecond;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = static_cast<int>(secs / 3600);
    tm.tm_min = static_cast<int>(secs / 60 % 60);
    tm.tm_sec = static_cast<int>(secs % 60);
    return tm;
}

// mktime's reading of the fields as standard (0) or summer (1) time; it may shift them.
std::optional<std::time_t> Reading(std::tm fields, int isDst) {
    // The fields are a copy, so mktime's normalising does not reach the caller's tm, and both
    // readings start from the same values.
    fields.tm_isdst = isDst;
    const std::time_t t = std::mktime(&fields);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
}

// Rejects a reading that mktime shifted. Noon in summer read as standard time typically comes back
// as 13:00, so it does not name the wanted time.
bool SameWallClock(std::time_t t, const std::tm& wanted) {
    std::tm back{};
    if (!localtime_r(&t, &back)) return false;
    return back.tm_year == wanted.tm_year && back.tm_mon == wanted.tm_mon && back.tm_mday == wanted.tm_mday &&
           back.tm_hour == wanted.tm_hour && back.tm_min == wanted.tm_min && back.tm_sec == wanted.tm_sec;
}

}  // namespace

LocalTime LocalTime::FromInstant(TimePoint utc) {
    const std::int64_t ms = utc.time_since_epoch().count();
    const std::time_t secs = static_cast<std::time_t>(FloorDiv(ms, kMsPerSecond));
    std::tm local{};
    localtime_r(&secs, &local);
    // The offset is the one in force at that instant, in seconds east of UTC. Adding it to ms
    // rather than to secs keeps the milliseconds.
    return LocalTime(ms + static_cast<std::int64_t>(local.tm_gmtoff) * kMsPerSecond);
}

LocalTime LocalTime::Now() { return FromInstant(Clock::UtcNow()); }

LocalTime LocalTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    // Months roll over into years first, so that the civil date below is always valid.
    const int monthIndex = month - 1;
    // Flooring makes months below 1 borrow from the year before: month 0 has index -1 and carry
    // -1, which gives -1 + 12 + 1 = 12, December of the previous year.
    const int yearCarry = static_cast<int>(FloorDiv(monthIndex, 12));
    const auto ym = std::chrono::year{year + yearCarry} / std::chrono::month{static_cast<unsigned>(monthIndex - yearCarry * 12 + 1)};
    const sys_days first = sys_days{ym / 1};
    // The day is added as an offset from the first of the month, so day 0 is the last day of the
    // previous month and day 32 of January is 1 February.
    const std::int64_t dayNumber = first.time_since_epoch().count() + (day - 1);
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
    return LocalTime(dayNumber * kMsPerDay + seconds * kMsPerSecond);
}

int LocalTime::Year() const { return static_cast<int>(Civil(m_wallMs).year()); }
int LocalTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(m_wallMs).month())); }
int LocalTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(m_wallMs).day())); }
int LocalTime::Hour() const { return SecondsOfDay() / 3600; }
int LocalTime::Minute() const { return SecondsOfDay() / 60 % 60; }
int LocalTime::Second() const { return SecondsOfDay() % 60; }
int LocalTime::SecondsOfDay() const { return static_cast<int>(MsOfDay(m_wallMs) / kMsPerSecond); }

// Flooring gives the midnight that starts the date, before 1970 as well.
LocalTime LocalTime::Date() const { return LocalTime(FloorDiv(m_wallMs, kMsPerDay) * kMsPerDay); }

LocalTime LocalTime::AddSeconds(std::int64_t seconds) const { return LocalTime(m_wallMs + seconds * kMsPerSecond); }

TimePoint LocalTime::ToInstant() const {
    const std::tm fields = ToTm(m_wallMs);
    // Read the fields as standard and as summer time: every reading that shows these fields again is
    // a real occurrence (two in a repeated hour, take the first); when none does, the time was
    // skipped, and the reading with the offset from before the change lands past the gap by its
    // length, which is the later of the two.
    std::optional<std::time_t> first;
    // Used for a skipped time. If 02:30 falls in a one-hour gap, the standard reading shows 03:30
    // and the summer reading 01:30; neither matches, and the later one is kept.
    std::optional<std::time_t> latest;
    for (int isDst : {0, 1}) {
        const std::optional<std::time_t> t = Reading(fields, isDst);
        if (!t) continue;
        if (SameWallClock(*t, fields) && (!first || *t < *first)) first = t;
        if (!latest || *t > *latest) latest = t;
    }
    const std::optional<std::time_t> chosen = first ? first : latest;
    // If mktime fails for both readings, the wall clock is taken as UTC.
    const std::int64_t secs = chosen ? static_cast<std::int64_t>(*chosen) : FloorDiv(m_wallMs, kMsPerSecond);
    return TimePoint{milliseconds{secs * kMsPerSecond + (m_wallMs - FloorDiv(m_wallMs, kMsPerSecond) * kMsPerSecond)}};
}

std::string LocalTime::ToIso8601() const {
    const TimePoint instant = ToInstant();
    // Formats the time read back from the instant, not the stored one, so a skipped time is
    // printed moved past the gap and agrees with its offset.
    const LocalTime shown = FromInstant(instant);
    const std::int64_t offsetSeconds = (shown.m_wallMs - instant.time_since_epoch().count()) / kMsPerSecond;
    // The sign is printed separately, so the hours and minutes are split from the absolute value:
    // -12600 s is 210 minutes, printed as -03:30.
    const std::int64_t offsetMinutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", shown.Year(), shown.Month(), shown.Day(),
                  shown.Hour(), shown.Minute(), shown.Second(), offsetSeconds < 0 ? '-' : '+',
                  static_cast<int>(offsetMinutes / 60), static_cast<int>(offsetMinutes % 60));
    return text;
}

std::int64_t LocalTime::WholeSecondsBetween(const LocalTime& from, const LocalTime& to) {
    return (to.m_wallMs - from.m_wallMs) / kMsPerSecond;
}

std::int64_t LocalTime::WholeDaysBetween(const LocalTime& from, const LocalTime& to) {
    // Counts full 24-hour spans, not date changes: 23:00 to 01:00 the next day is 0. Compare
    // Date() values to count calendar days.
    return (to.m_wallMs - from.m_wallMs) / kMsPerDay;
}

}  // namespace engine

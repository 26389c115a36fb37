/*
 * Does calendar arithmetic on a signed 64-bit tick count and converts it to and from the clock's
 * millisecond time points. Dates are kept as ticks alone; year, month and day are worked out on
 * request through the chrono calendar. Values outside the supported range throw std::out_of_range,
 * and the checks come before the arithmetic or casts that could overflow.
 */
#include "platform/engine/DateTime.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

using namespace std::chrono;

std::chrono::year_month_day CalendarDate(std::int64_t ticks) {
    // Dividing drops the time of day; ticks are never negative in a DateTime, so this rounds down.
    // The difference is negative for dates before 1970.
    const auto daysSinceEpoch = ticks / TimeSpan::TicksPerDay - DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;
    return year_month_day{sys_days{days{daysSinceEpoch}}};
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Rounds to the nearest tick, as a decimal fraction is rarely exact in binary and truncation
    // could lose one.
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // 2^63 is exactly representable; anything at or beyond it (or NaN) has no tick count.
    if (!(ticks > -9.2233720368547758e18 && ticks < 9.2233720368547758e18))
        throw std::out_of_range("TimeSpan too long");
    // Converting a double that does not fit is undefined, hence the check first.
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

DateTime::DateTime(std::int64_t ticks) : m_ticks(ticks) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int yearPart, int monthPart, int dayPart, int hour, int minute, int second) {
    if (yearPart < 1 || yearPart > 9999 || monthPart < 1 || monthPart > 12 || dayPart < 1 || dayPart > 31 ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("DateTime parts out of range");
    const year_month_day date{year{yearPart}, month{static_cast<unsigned>(monthPart)},
                              day{static_cast<unsigned>(dayPart)}};
    // The ranges above let 31 April or 29 February 2023 pass; the calendar rejects them here.
    if (!date.ok()) throw std::out_of_range("DateTime parts name no date");
    const std::int64_t daysSinceEpoch = sys_days{date}.time_since_epoch().count();
    m_ticks = UnixEpochTicks + daysSinceEpoch * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
              minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// Local time, since Clock::Now includes the offset.
DateTime DateTime::Now() { return FromTimePoint(Clock::Now()); }

DateTime DateTime::FromTimePoint(TimePoint point) {
    const std::int64_t ms = point.time_since_epoch().count();
    // The limits are in milliseconds so that the multiplication into ticks below cannot overflow.
    constexpr std::int64_t kMinMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t kMaxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (ms < kMinMs || ms > kMaxMs) throw std::out_of_range("time point outside the calendar");
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond);
}

TimePoint DateTime::ToTimePoint() const {
    // Ticks below a millisecond are lost. Division truncates towards zero, so a time before 1970
    // moves later, towards the epoch.
    return TimePoint{milliseconds{(m_ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond}};
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(m_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).day())); }

DateTime DateTime::operator+(TimeSpan span) const {
    const std::int64_t add = span.Ticks();
    // Compares against the room left instead of forming the sum, which could overflow. At tick 5,
    // adding -5 gives 0 and adding -6 throws.
    if (add > MaxTicks - m_ticks || add < -m_ticks) throw std::out_of_range("DateTime out of range");
    return DateTime(m_ticks + add);
}

}  // namespace engine

// Calendar date-times as 64-bit ticks of 100 ns counted from 0001-01-01 00:00:00, and the spans
// between two of them. Now() is local time from the injectable wall clock, so a simulated clock
// replays every date-time taken from it.
#pragma once

#include <cstdint>

#include "platform/engine/Clock.h"

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    // Rounded to the nearest tick; throws std::out_of_range beyond the 64-bit tick range.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    // The parts of the span, each truncated toward zero and carrying the span's sign.
    constexpr std::int32_t Days() const { return static_cast<std::int32_t>(m_ticks / TicksPerDay); }
    constexpr std::int32_t Hours() const { return static_cast<std::int32_t>(m_ticks / TicksPerHour % 24); }
    constexpr std::int32_t Minutes() const { return static_cast<std::int32_t>(m_ticks / TicksPerMinute % 60); }
    constexpr std::int32_t Seconds() const { return static_cast<std::int32_t>(m_ticks / TicksPerSecond % 60); }
    constexpr std::int32_t Milliseconds() const {
        return static_cast<std::int32_t>(m_ticks / TicksPerMillisecond % 1000);
    }
    // The whole span in one unit, with its fraction.
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t m_ticks = 0;
};

class DateTime {
public:
    // 9999-12-31 23:59:59.9999999, the last tick of the calendar.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // The ticks of 1970-01-01 00:00:00, where the clock's time points count from.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // Throws std::out_of_range outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks);
    // Throws std::out_of_range for parts that name no date or time of the years 1 to 9999.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Local time now, from the wall clock.
    static DateTime Now();
    // The time point's calendar date and time (ms precision); throws std::out_of_range outside
    // the years 1 to 9999.
    static DateTime FromTimePoint(TimePoint point);
    // To the millisecond, truncated.
    TimePoint ToTimePoint() const;

    constexpr std::int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerSecond % 60); }

    // Throws std::out_of_range when the result leaves the calendar.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + TimeSpan(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t m_ticks = 0;
};

}  // namespace engine

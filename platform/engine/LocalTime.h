// Local date-time on the wall clock of the process's time zone ($TZ), for the arithmetic that is
// about the player's day: a date at midnight, a time of day, adding seconds on the wall clock. An
// instant becomes local through localtime_r; a local time becomes an instant only when asked,
// through mktime, so a day with a daylight-saving change keeps its wall-clock times.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Clock.h"

namespace engine {

class LocalTime {
public:
    LocalTime() = default;
    // The wall clock at the instant, in the process's time zone.
    static LocalTime FromInstant(TimePoint utc);
    // The wall clock at Clock::UtcNow().
    static LocalTime Now();
    // A wall-clock time; fields out of range roll over (month 13 is January of the next year).
    static LocalTime FromFields(int year, int month, int day, int hour, int minute, int second);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Whole seconds since 00:00 of this date.
    int SecondsOfDay() const;

    // This date at 00:00:00.
    LocalTime Date() const;
    // Later (or earlier) on the wall clock, whatever the time zone does in between.
    LocalTime AddSeconds(std::int64_t seconds) const;

    // The instant this wall-clock time names: a time skipped by a change to daylight saving moves
    // forward by the skipped length; a time that happens twice takes its first occurrence.
    TimePoint ToInstant() const;
    // "YYYY-MM-DDTHH:MM:SS+HH:MM", with the zone's offset at ToInstant().
    std::string ToIso8601() const;

    // Whole seconds and whole days from `from` to `to` on the wall clock, truncated toward zero.
    static std::int64_t WholeSecondsBetween(const LocalTime& from, const LocalTime& to);
    static std::int64_t WholeDaysBetween(const LocalTime& from, const LocalTime& to);

    auto operator<=>(const LocalTime&) const = default;

private:
    explicit LocalTime(std::int64_t wallMs) : m_wallMs(wallMs) {}
    // Milliseconds since 1970-01-01 00:00 counted on the wall clock, as if it were UTC.
    std::int64_t m_wallMs = 0;
};

}  // namespace engine

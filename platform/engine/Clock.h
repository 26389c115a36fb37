// The wall clock, injectable. Live it reads the system clock; headless it starts at a given
// instant and advances with simulated time, so a start instant replays a run exactly.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

class Clock {
public:
    // Current UTC time.
    static TimePoint UtcNow();
    // Current local time (UTC shifted by the local offset), as a time point.
    static TimePoint Now();
    // Offset of local time from UTC, in minutes.
    static int LocalOffsetMinutes();

    // Replace the source (tests, headless runs). A null source restores the system clock.
    static void SetSource(std::function<TimePoint()> source);
    // Headless: the clock stands at `start` and moves only with Advance.
    static void StartSimulated(TimePoint start);
    static void Advance(std::chrono::duration<double> seconds);
    static bool IsSimulated();

    static void SetLocalOffsetMinutes(int minutes);

    // Parses ISO-8601 "YYYY-MM-DDTHH:MM:SS[.fff][Z|+HH:MM|-HH:MM]"; a text with no zone is UTC.
    static std::optional<TimePoint> ParseIso8601(std::string_view text);
    static std::string FormatIso8601(TimePoint t);
};

}  // namespace engine

/*
 * Checks DateTime and TimeSpan arithmetic on ticks of 100 ns, the limits of the calendar, and
 * local time taken from the simulated Clock. The last test changes static Clock state and puts it
 * back at its end.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/World.h"

using engine::DateTime;
using engine::TimeSpan;

TEST(DateTimeTest, TicksCountHundredNanosecondsFromYearOne) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t ticks;
    };
    // The last row is the final whole second of the range, which lies TicksPerSecond - 1 ticks
    // before MaxTicks.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 1, TimeSpan::TicksPerDay + TimeSpan::TicksPerSecond},
        {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks},
        {2000, 2, 29, 12, 30, 15, 630'874'242'150'000'000},
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - (TimeSpan::TicksPerSecond - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        // Converting to a time point and back must lose nothing, even at both ends of the
        // calendar.
        EXPECT_EQ(DateTime::FromTimePoint(t.ToTimePoint()), t);
    }
}

TEST(DateTimeTest, PartsOrTicksOutsideTheCalendarAreRefused) {
    EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // MaxTicks itself is accepted; one tick more is refused. The next line does the same at the
    // lower end, where a default DateTime is tick 0.
    EXPECT_THROW(DateTime(DateTime::MaxTicks) + TimeSpan(1), std::out_of_range);
    EXPECT_THROW(DateTime() - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromMinutes(1e300), std::out_of_range);
}

TEST(DateTimeTest, SpansSplitIntoPartsAndTotals) {
    // The span is 26:05:09. Hours gives what is left after whole days, 2, while TotalHours covers
    // the whole span, 26 and a fraction.
    const TimeSpan span = DateTime(2026, 12, 28, 12, 5, 9) - DateTime(2026, 12, 27, 10, 0, 0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 5);
    EXPECT_EQ(span.Seconds(), 9);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 5 / 60.0 + 9 / 3600.0);
    // A negative span of 90 s splits into -1 minute and -30 seconds: both parts carry the sign and
    // round toward zero.
    const TimeSpan back = DateTime(2026, 12, 27) - DateTime(2026, 12, 27, 0, 1, 30);
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -30);
    EXPECT_DOUBLE_EQ(back.TotalSeconds(), -90);
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 0, 0) + TimeSpan::FromMinutes(90), DateTime(2027, 1, 1, 0, 30, 0));
}

TEST(DateTimeTest, NowIsLocalTimeFromTheSimulatedClock) {
    engine::World world;
    engine::Clock::StartSimulated(*engine::Clock::ParseIso8601("2026-12-26T23:30:00Z"));
    engine::Clock::SetLocalOffsetMinutes(60);
    // 23:30 UTC plus the 60 minute offset is 00:30 on the next day, so the date has to change too.
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 27, 0, 30, 0));
    world.Run(120);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 27, 0, 30, 2)) << "it advances with simulated time";
    // The offset and the source are static and outlive this test's World, so they are reset for
    // the tests that follow.
    engine::Clock::SetLocalOffsetMinutes(0);
    engine::Clock::SetSource(nullptr);
}

/*
 * Checks the conversion between instants and the wall clock of the process's time zone, and the
 * arithmetic done on wall clock values. The zone comes from the TZ environment variable, so a test
 * picks its zone before it converts anything. Tests start in UTC, and most switch to a zone with
 * summer time, where wall clock and elapsed time come apart.
 */
#include "platform/engine/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using engine::LocalTime;

namespace {

// Central European time: summer time from the last Sunday of March 02:00 to the last Sunday of
// October 03:00, written as a rule so that no zone database is needed.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

struct LocalTimeTest : ::testing::Test {
    void UseZone(const char* tz) {
        // The C library keeps its own copy of the zone, so tzset has to follow a change of TZ for
        // it to take effect.
        setenv("TZ", tz, 1);
        tzset();
    }
    void SetUp() override { UseZone("UTC0"); }
    void TearDown() override {
        // The environment belongs to the whole process, so a zone left set would carry over into
        // later tests.
        unsetenv("TZ");
        tzset();
    }
};

// The parse result is dereferenced without a check, so the text must be a valid instant.
engine::TimePoint Instant(const char* iso) { return *engine::Clock::ParseIso8601(iso); }

}  // namespace

TEST_F(LocalTimeTest, AnInstantReadsAsTheZonesWallClock) {
    UseZone(kCentralEurope);
    const struct {
        const char* instant;
        const char* local;
    } cases[] = {
        {"2026-01-15T11:00:00Z", "2026-01-15T12:00:00+01:00"},
        {"2026-07-15T11:00:00Z", "2026-07-15T13:00:00+02:00"},
        {"2026-12-31T23:30:00Z", "2027-01-01T00:30:00+01:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instant);
        const LocalTime local = LocalTime::FromInstant(Instant(c.instant));
        EXPECT_EQ(local.ToIso8601(), c.local);
        // The way back must give the same instant, which it can because none of these wall times
        // is skipped or repeated.
        EXPECT_EQ(local.ToInstant(), Instant(c.instant));
    }
}

TEST_F(LocalTimeTest, DatesTimesOfDayAndArithmeticStayOnTheWallClock) {
    const LocalTime t = LocalTime::FromFields(2026, 3, 2, 23, 0, 5);
    EXPECT_EQ(t.SecondsOfDay(), 23 * 3600 + 5);
    EXPECT_EQ(t.Date(), LocalTime::FromFields(2026, 3, 2, 0, 0, 0));
    EXPECT_EQ(t.AddSeconds(3600), LocalTime::FromFields(2026, 3, 3, 0, 0, 5));
    // Fields out of range carry over: month 13 becomes January of the next year, and 30 February
    // 2024, a leap year, becomes 1 March.
    EXPECT_EQ(LocalTime::FromFields(2026, 13, 1, 0, 0, 0), LocalTime::FromFields(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(LocalTime::FromFields(2024, 2, 30, 0, 0, 0), LocalTime::FromFields(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(LocalTime::WholeSecondsBetween(t, t.AddSeconds(-90)), -90);
    // Whole days are cut towards zero. One second short of two days counts as 1, and a day and a
    // second backwards counts as -1, where rounding down would give -2.
    EXPECT_EQ(LocalTime::WholeDaysBetween(t, t.AddSeconds(2 * 86400 - 1)), 1);
    EXPECT_EQ(LocalTime::WholeDaysBetween(t, t.AddSeconds(-86400 - 1)), -1);

    // A day with a change to summer time still has 24 hours on the wall clock.
    UseZone(kCentralEurope);
    const LocalTime before = LocalTime::FromFields(2026, 3, 28, 12, 0, 0);
    // Just 23 real hours lie between these two noons. Adding 86400 moves the wall clock by a full
    // day, and the offset is worked out afterwards.
    EXPECT_EQ(before.AddSeconds(86400).ToIso8601(), "2026-03-29T12:00:00+02:00");
    EXPECT_EQ(LocalTime::WholeSecondsBetween(before, LocalTime::FromFields(2026, 3, 29, 12, 0, 0)), 86400);
}

TEST_F(LocalTimeTest, SkippedTimesMoveForwardAndRepeatedTimesTakeTheFirstOccurrence) {
    UseZone(kCentralEurope);
    // 02:30 on the March date does not exist. Read with the winter offset of one hour it is
    // 01:30Z, which the clock shows as 03:30. In October 02:30 occurs at 00:30Z and again at
    // 01:30Z, and the earlier one is taken.
    const struct {
        LocalTime wall;
        const char* delivered;
    } cases[] = {
        {LocalTime::FromFields(2026, 3, 29, 2, 30, 0), "2026-03-29T01:30:00Z"},   // 03:30 CEST
        {LocalTime::FromFields(2026, 3, 29, 1, 59, 59), "2026-03-29T00:59:59Z"},  // last second before
        {LocalTime::FromFields(2026, 10, 25, 2, 30, 0), "2026-10-25T00:30:00Z"},  // 02:30 CEST, not CET
        {LocalTime::FromFields(2026, 10, 25, 3, 0, 0), "2026-10-25T02:00:00Z"},   // once again unique
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delivered);
        EXPECT_EQ(c.wall.ToInstant(), Instant(c.delivered));
    }
}

TEST_F(LocalTimeTest, NowFollowsTheInjectedClock) {
    UseZone(kCentralEurope);
    engine::Clock::StartSimulated(Instant("2026-03-02T23:00:00Z"));
    // In early March the zone is one hour ahead, so 23:00Z is already midnight of the next day.
    EXPECT_EQ(LocalTime::Now(), LocalTime::FromFields(2026, 3, 3, 0, 0, 0));
    // The clock is static, so a simulated source has to be taken out again before other tests read
    // the time.
    engine::Clock::SetSource(nullptr);
}

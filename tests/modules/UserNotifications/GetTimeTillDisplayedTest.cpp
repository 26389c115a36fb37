/*
 * Checks how long after a pause a notification is due and how that delay becomes a firing time. A
 * schedule adds its days and hours to the current time, fits the result into its allowed hours and
 * picks a random second in what is left of them, or returns no value when nothing fits. The timer
 * then turns seconds into a point on the local clock. The tests set the time zone themselves
 * before they build a local time, since the results depend on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "framework/Notifications/NotificationTimer.h"
#include "modules/UserNotifications/cUserNotificationManager.h"

using engine::LocalTime;
using Schedule = cUserNotificationManager::cLocalNotificationSchedule;
using Rule = cUserNotificationManager::eScheduleRule;
using Time = cUserNotificationManager::eScheduleTimes;

namespace {

constexpr std::int64_t kHour = 3600;

// The random source at its two bounds.
std::int64_t Lowest(std::int64_t) { return 0; }
// The source is asked for a number below n, so n - 1 is the largest it may return.
std::int64_t Highest(std::int64_t n) { return n - 1; }

// The window runs from 09:00 to 21:00, which is 12 hours when nothing has cut it short.
Schedule Daytime(std::int32_t days, std::int32_t hours) {
    Schedule s;
    s.m_Days = days;
    s.m_Hours = hours;
    s.m_Rules = {{Rule::DONT_SHOW_BEFORE, Time::_0900}, {Rule::DONT_SHOW_AFTER, Time::_2100}};
    return s;
}

LocalTime At(int hour, int minute) { return LocalTime::FromFields(2026, 3, 2, hour, minute, 0); }

}  // namespace

// A pause at 07:00 plus a day lands at 07:00, before the window, so the earliest time is 09:00, 26
// hours on. A pause at 12:00 goes back to 09:00 of the new day, 21 hours on. At 09:30 the landing
// time stays, leaving 11.5 hours to 21:00. Without days nothing moves back: 20:00 plus two hours
// is past the window and gives no value.
TEST(GetTimeTillDisplayed, PlacesTheDelayInsideTheWindowOfItsDay) {
    setenv("TZ", "UTC0", 1);
    tzset();
    Schedule plainDay;
    plainDay.m_Days = 1;
    Schedule shortWindow = Daytime(0, 0);
    // This rule needs an hour left before the window closes: 20:30 leaves half an hour and gives
    // no value, while 19:30 leaves 90 minutes.
    shortWindow.m_Rules.push_back({Rule::DONT_SHOW_WITHIN, Time::_0100});
    const struct {
        const char* name;
        Schedule schedule;
        LocalTime now;
        std::optional<std::int64_t> lowest;
        std::optional<std::int64_t> highest;
    } cases[] = {
        {"a day without rules", plainDay, At(12, 0), 86400, 86400},
        {"a day, paused before the window", Daytime(1, 0), At(7, 0), 26 * kHour, 26 * kHour + 12 * kHour - 1},
        {"a day, paused inside: moved to the start", Daytime(1, 0), At(12, 0), 21 * kHour, 21 * kHour + 12 * kHour - 1},
        {"a day, paused after: moved to the start", Daytime(1, 0), At(23, 0), 10 * kHour, 10 * kHour + 12 * kHour - 1},
        {"a day, paused in the start's hour", Daytime(1, 0), At(9, 30), 86400, 86400 + 11 * kHour + 1800 - 1},
        {"two hours landing after the window", Daytime(0, 2), At(20, 0), std::nullopt, std::nullopt},
        {"two hours landing before the window", Daytime(0, 2), At(5, 0), 4 * kHour, 4 * kHour + 12 * kHour - 1},
        {"the window ends within the hour", shortWindow, At(20, 30), std::nullopt, std::nullopt},
        {"the window ends after the hour", shortWindow, At(19, 30), 0, kHour + 1800 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.schedule.GetTimeTillDisplayed(c.now, Lowest), c.lowest);
        EXPECT_EQ(c.schedule.GetTimeTillDisplayed(c.now, Highest), c.highest);
    }
}

TEST(GetTimeTillDisplayed, CountsOnTheWallClockAcrossAChangeToSummerTime) {
    // In this notation CET-1 means one hour ahead of UTC. Summer time begins on the last Sunday of
    // March, which is the day after `now`.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const LocalTime now = LocalTime::FromFields(2026, 3, 28, 12, 0, 0);
    const std::optional<std::int64_t> delay = Daytime(1, 0).GetTimeTillDisplayed(now, Lowest);
    ASSERT_EQ(delay, 21 * kHour);
    Kelvane::Notifications::Notification notification;
    Kelvane::Notifications::NotificationTimer(notification, 0, now).FromNow(*delay);
    // 09:00 on the new day's wall clock, which is only 20 hours after the pause.
    EXPECT_EQ(notification.FireTime.ToIso8601(), "2026-03-29T09:00:00+02:00");
    EXPECT_EQ(notification.FireTime.ToInstant() - now.ToInstant(), std::chrono::hours(20));
}

// At 18:00, 17:00 plus a day is 23 hours away, and a speed-up of 2 halves that wait to 11.5 hours.
// The division applies to the distance from now, not to the time of day. A speed-up of 0 leaves
// the wait undivided.
TEST(NotificationTimer, PlacesFixedTimesOfDayAndDividesBySpeedUp) {
    setenv("TZ", "UTC0", 1);
    tzset();
    const LocalTime now = LocalTime::FromFields(2026, 3, 2, 18, 0, 0);
    const struct {
        const char* name;
        std::int32_t speedUp;
        bool fixed;
        std::int64_t seconds;
        LocalTime fires;
    } cases[] = {
        {"from now", 0, false, 90, now.AddSeconds(90)},
        {"from now, sped up", 10, false, 90, now.AddSeconds(9)},
        {"17:00 passed today plus a day", 0, true, 86400, LocalTime::FromFields(2026, 3, 3, 17, 0, 0)},
        {"17:00 plus a day, sped up", 2, true, 86400, now.AddSeconds((86400 - 3600) / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kelvane::Notifications::Notification n;
        Kelvane::Notifications::NotificationTimer timer(n, c.speedUp, now);
        if (c.fixed)
            timer.FromTimeOfDay(17, 0, c.seconds);
        else
            timer.FromNow(c.seconds);
        EXPECT_EQ(n.FireTime, c.fires);
    }
}

/*
 * Checks that Clock turns ISO 8601 text into UTC, and that a simulated clock moves with the
 * world's frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/World.h"

using engine::Clock;

TEST(ClockTest, ParsesIso8601WithZonesAndRejectsNonsense) {
    struct Case {
        const char* text;
        const char* utc;  // null: rejected
    };
    // Text without a zone is read as UTC. An offset is subtracted: 10:00:00.25 at +02:00 is
    // 08:00:00.250 UTC. February 30 has the right form but is no real date, so it is refused.
    const Case cases[] = {
        {"2026-12-26T10:00:00Z", "2026-12-26T10:00:00.000Z"},
        {"2026-12-26T10:00:00", "2026-12-26T10:00:00.000Z"},
        {"2026-12-26T10:00:00.25+02:00", "2026-12-26T08:00:00.250Z"},
        {"2026-02-30T10:00:00Z", nullptr},
        {"2026-12-26 10:00:00", nullptr},
        {"yesterday", nullptr},
    };
    for (const Case& c : cases) {
        auto t = Clock::ParseIso8601(c.text);
        if (!c.utc) {
            EXPECT_FALSE(t.has_value()) << c.text;
        } else {
            ASSERT_TRUE(t.has_value()) << c.text;
            EXPECT_EQ(Clock::FormatIso8601(*t), c.utc);
        }
    }
}

TEST(ClockTest, ASimulatedClockAdvancesWithTheFrames) {
    engine::World world;
    Clock::StartSimulated(*Clock::ParseIso8601("2026-12-26T10:00:00Z"));
    // Sixty frames make exactly one second of simulated time.
    world.Run(60);
    EXPECT_EQ(Clock::FormatIso8601(Clock::UtcNow()), "2026-12-26T10:00:01.000Z");
}

/*
 * Checks the command line in its two stages: ParseCommandLine turns the arguments into options or
 * throws UsageError, then SettleOptions adjusts those options to whether a display is present and
 * returns notes on what it changed. The tables give one case a row, and failure messages print the
 * arguments so the row can be found.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;
using app::UsageError;

TEST(CommandLineTest, ReadsEveryFlag) {
    const auto o = ParseCommandLine({"--headless", "--frames", "180", "--clock", "2026-12-26T10:00:00Z", "--data-dir",
                                     "D", "--content", "C", "--input", "I", "--device", "DEV", "--offline", "--ca-file", "CA",
                                     "--safe-insets", "80,40,0,0", "--dump-scene", "--log-level", "error"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 180);
    EXPECT_EQ(*o.clock, "2026-12-26T10:00:00Z");
    EXPECT_EQ(*o.dataDir, "D");
    EXPECT_EQ(*o.contentDir, "C");
    EXPECT_EQ(*o.inputFile, "I");
    EXPECT_EQ(*o.deviceFile, "DEV");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(*o.caFile, "CA");
    EXPECT_EQ(*o.safeInsets, "80,40,0,0");
    EXPECT_TRUE(o.dumpScene);
    EXPECT_EQ(o.logLevel, "error");
}

TEST(CommandLineTest, RejectsBadFlagsWithAMessageNamingThem) {
    // The flag at fault comes first in each row, because the check below looks for args[0] in the
    // message. The rows cover a missing value, a negative or half-numeric count, and values of the
    // wrong form; a shot needs a frame above 0, a colon and a name.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},        {"--frames", "-1"},         {"--frames", "12x"},
        {"--clock", "noon"}, {"--safe-insets", "1,2,3"}, {"--log-level", "loud"},
        {"--jump"},          {"--device"},               {"--shot", "300"},
        {"--shot", "0:a"},   {"--shot", "300:"},         {"--shot", "x:a"},
    };
    for (const auto& args : bad) {
        try {
            ParseCommandLine(args);
            // This records a failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << args[0] << " was accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLineTest, ShotsAreKeptInFrameOrder) {
    // The two shots at frame 300 must keep the order they were given in: sorting by name as well
    // would put \"also:early\" before \"early\".
    const auto o = ParseCommandLine({"--shot", "900:late", "--shot", "300:early", "--shot", "300:also:early"});
    // An assertion rather than an expectation, since the lines below index the list.
    ASSERT_EQ(o.shots.size(), 3u);
    EXPECT_EQ(o.shots[0].frame, 300);
    EXPECT_EQ(o.shots[0].name, "early");
    EXPECT_EQ(o.shots[1].name, "also:early") << "only the first colon ends the frame";
    EXPECT_EQ(o.shots[2].frame, 900);
}

TEST(CommandLineTest, SettlingTakesTheHeadlessRunWithoutADisplayAndDropsAHeadlessScreenshot) {
    struct Case {
        std::vector<std::string> args;
        bool display;
        bool headless;    // after settling
        bool screenshot;  // still asked for
        std::size_t notes;
    };
    // Notes count the changes made: a lone screenshot request without a display gives two, one for
    // going headless and one for losing the screenshot. An explicit --headless is no change and
    // gives none.
    const Case cases[] = {
        {{}, false, true, false, 1},
        {{}, true, false, false, 0},
        {{"--frames", "60"}, false, false, false, 0},  // a window replay chose its frames: SDL decides
        {{"--headless"}, false, true, false, 0},
        {{"--headless", "--screenshot", "s.png"}, true, true, false, 1},
        {{"--screenshot", "s.png"}, false, true, false, 2},
        {{"--screenshot", "s.png"}, true, false, true, 0},
    };
    for (const Case& c : cases) {
        app::Options o = ParseCommandLine(c.args);
        const auto notes = app::SettleOptions(o, c.display);
        EXPECT_EQ(o.headless, c.headless) << testing::PrintToString(c.args);
        EXPECT_EQ(o.screenshot.has_value(), c.screenshot) << testing::PrintToString(c.args);
        EXPECT_EQ(notes.size(), c.notes) << testing::PrintToString(c.args);
    }
    // One non-empty value among the three is enough; an empty string counts the same as an unset
    // one.
    EXPECT_FALSE(app::DisplayPresent(nullptr, "", nullptr));
    EXPECT_TRUE(app::DisplayPresent(nullptr, "wayland-0", nullptr));
    EXPECT_TRUE(app::DisplayPresent(":0", nullptr, nullptr));
    EXPECT_TRUE(app::DisplayPresent(nullptr, nullptr, "offscreen"));
}

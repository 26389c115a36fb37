#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;
using app::UsageError;

TEST(CommandLineTest, ReadsEveryFlag) {
    const auto o = ParseCommandLine({"--headless", "--frames", "180", "--clock", "2026-12-26T10:00:00Z", "--data-dir", "D",
                                     "--content", "C", "--input", "I", "--offline", "--ca-file", "CA", "--safe-insets",
                                     "80,40,0,0", "--dump-scene", "--log-level", "error"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 180);
    EXPECT_EQ(*o.clock, "2026-12-26T10:00:00Z");
    EXPECT_EQ(*o.dataDir, "D");
    EXPECT_EQ(*o.contentDir, "C");
    EXPECT_EQ(*o.inputFile, "I");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(*o.caFile, "CA");
    EXPECT_EQ(*o.safeInsets, "80,40,0,0");
    EXPECT_TRUE(o.dumpScene);
    EXPECT_EQ(o.logLevel, "error");
}

TEST(CommandLineTest, RejectsBadFlagsWithAMessageNamingThem) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "12x"}, {"--clock", "noon"}, {"--safe-insets", "1,2,3"},
        {"--log-level", "loud"}, {"--jump"},
    };
    for (const auto& args : bad) {
        try {
            ParseCommandLine(args);
            ADD_FAILURE() << args[0] << " was accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
        }
    }
}

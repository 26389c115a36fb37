#include <gtest/gtest.h>

#include <sqlite3.h>
#include <fstream>

#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::PlayerPrefs;

struct PlayerPrefsTest : ::testing::Test {
    testing_support::TempDir dir;
    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path());
        PlayerPrefs::Close();
    }
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(PlayerPrefsTest, ValuesAreVisibleAtOnceAndSurviveACommitAndReopen) {
    PlayerPrefs::SetInt("savedata_ver", 7);
    PlayerPrefs::SetString("main_cdns", "[\"a\"]");
    EXPECT_EQ(PlayerPrefs::GetInt("savedata_ver"), 7);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("savedata_ver"));  // never committed

    PlayerPrefs::SetInt("savedata_ver", 7);
    PlayerPrefs::SetString("main_cdns", "[\"a\"]");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("savedata_ver"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("main_cdns"), "[\"a\"]");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
}

TEST_F(PlayerPrefsTest, TypesAreKeptApartAndDeletesAreCommitted) {
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::SetInt("gone", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(PlayerPrefsTest, TheFileHoldsTheDocumentedTable) {
    PlayerPrefs::SetInt("n", 1);
    PlayerPrefs::SetString("s", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type FROM prefs ORDER BY key", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "int");
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "string");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, AFailedCommitIsLoggedAndLosesNothingCommittedBefore) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A data folder that is really a file cannot hold the database, whoever runs the test.
    const auto blocked = dir.path() / "not-a-folder";
    std::ofstream(blocked) << "x";
    engine::Files::SetPersistentDataPath(blocked);
    testing_support::LogCapture log;
    PlayerPrefs::SetInt("kept", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("PlayerPrefs"));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);  // still pending in-process
    engine::Files::SetPersistentDataPath(dir.path());
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
}

// Going to the background and quitting commit what is pending; coming back does not.
TEST_F(PlayerPrefsTest, TheApplicationCommitsOnGoingToTheBackgroundAndOnQuitting) {
    struct Case {
        const char* what;
        void (*act)(engine::World&);
        bool committed;
    };
    const Case cases[] = {
        {"paused", [](engine::World& w) { w.SetApplicationPaused(true); }, true},
        {"resumed", [](engine::World& w) { w.SetApplicationPaused(false); }, false},
        {"quit", [](engine::World& w) { w.Quit(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        engine::Files::SetPersistentDataPath(dir.path() / c.what);
        PlayerPrefs::SetInt("LS_SESSION_COUNT", 4);
        c.act(world);
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::HasKey("LS_SESSION_COUNT"), c.committed);
        EXPECT_EQ(std::filesystem::exists(dir.path() / c.what / "prefs.sqlite3"), c.committed);
    }
}

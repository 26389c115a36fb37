/*
 * Checks that preferences are held in memory until Save commits them to an SQLite file in the data
 * folder, and that a damaged file costs as little as possible. Close throws away what is not
 * committed and makes the next access read the file again, so the tests use it to act out a
 * restart. The damage cases plant a broken file, load it, commit over it and load it once more.
 * The last test ties commits to the application being paused or quitting.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::PlayerPrefs;

// PlayerPrefs is static and would keep values from one test to the next. Closing it after the
// folder is set makes the first access read from this test's folder, and closing it again in
// TearDown lets go of the file before the folder's owner is destroyed.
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
    // Closing without a Save acts like a crash: both values set above are lost.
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
    // A value of the other type counts as absent, so the caller's default comes back and the text
    // is not converted.
    EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::SetInt("gone", 1);
    // "gone" has to reach the file first, so that the second commit has a row to delete. Otherwise
    // the test would pass without the deletion being written.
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
    // Reads the file through a connection of its own, so the check sees what is on disk and not
    // what PlayerPrefs holds in memory.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type FROM prefs ORDER BY key", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Column 1 is the type. Rows come sorted by key, so "n" with its int precedes "s" with its
    // string.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "int");
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "string");
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, AFailedCommitIsLoggedAndLosesNothingCommittedBefore) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A data folder that is really a file cannot hold the database, whoever runs the test.
    const auto blocked = dir.path() / "not-a-folder";
    // The temporary stream closes at the end of the statement, so the file exists before the path
    // points at it.
    std::ofstream(blocked) << "x";
    engine::Files::SetPersistentDataPath(blocked);
    testing_support::LogCapture log;
    PlayerPrefs::SetInt("kept", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("PlayerPrefs"));
    // A failed commit keeps the new value in memory, so a later Save could still write it.
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);  // still pending in-process
    engine::Files::SetPersistentDataPath(dir.path());
    // Closing drops the pending 2, so the next read comes from the first folder's file, which
    // still holds 1.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
}

// A damaged preferences file: what can be read is kept, a file that is not a usable database is
// set aside whole as prefs.sqlite3.bad, and the next commit succeeds at once.
struct DamageCase {
    const char* name;
    const char* sql;  // run on a fresh database; nullptr: `bytes` are the file
    const char* bytes;
    // Values are read with -1 as the default, so an entry of -1 states that the key must not be
    // loaded.
    std::map<std::string, int> loaded;  // ints read back at start
    bool setAside;
    const char* logged;
    // Runs after the database has been closed, and just for cases with SQL, since Plant returns
    // early for raw bytes.
    void (*damage)(const std::filesystem::path& file) = nullptr;  // applied to the planted file
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Builds on the plain fixture, so each case gets its own folder and starts with PlayerPrefs
// closed.
struct PlayerPrefsDamageTest : PlayerPrefsTest, ::testing::WithParamInterface<DamageCase> {
    std::filesystem::path file() const { return dir.path() / "prefs.sqlite3"; }
    void Plant(const DamageCase& c) const {
        if (!c.sql) {
            std::ofstream(file(), std::ios::binary) << c.bytes;
            return;
        }
        sqlite3* db = nullptr;
        // A failed ASSERT leaves this function but not the test that called it.
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // Closing comes before the damage, so that the bytes on disk are complete and no
        // connection holds the file while it is changed.
        sqlite3_close(db);
        if (c.damage) c.damage(file());
    }
    // Static, because the damage functions in the table are plain function pointers and have no
    // fixture to call it on. Binary mode keeps the bytes exact for the comparison.
    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(PlayerPrefsDamageTest, LoadsWhatItCanAndTheNextCommitSucceedsAtOnce) {
    const DamageCase& c = GetParam();
    Plant(c);
    // Taken after the damage and before the first access, so it is the exact content that a file
    // set aside must still have.
    const std::string planted = Slurp(file());
    // Loading writes its complaint to the log, so the capture has to be in place before the first
    // access.
    testing_support::LogCapture log;
    PlayerPrefs::HasKey("savedata_ver");  // the first access reads the file
    for (const auto& [key, value] : c.loaded) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_EQ(std::filesystem::exists(dir.path() / "prefs.sqlite3.bad"), c.setAside);
    if (c.setAside) {
        EXPECT_EQ(Slurp(dir.path() / "prefs.sqlite3.bad"), planted);
    }

    // For a file that was set aside, this commit has to create a new database in its place.
    PlayerPrefs::SetInt("savedata_ver", 3);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));  // no lock wait
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("savedata_ver"), 3);
    // The rescued values must be in the file after the commit too. In the case without a primary
    // key, "good" is read from the old file, that file is set aside, and the value has to be
    // carried into the new one.
    for (const auto& [key, value] : c.loaded) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
}

// Damage to single rows skips those rows and keeps the file. SQLite accepts NULL in a text primary
// key not declared NOT NULL, which is how the first case gets its row. Damage to the table's
// structure sets the file aside even when rows can be read: without a primary key "good" still
// loads as 5, while a table with other columns yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsDamageTest,
    ::testing::Values(DamageCase{"NullKey",
                                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
                                 "INSERT INTO prefs VALUES(NULL, 'int', 1), ('good', 'int', 5);",
                                 nullptr,
                                 {{"good", 5}},
                                 false,
                                 "has no key"},
                      DamageCase{"NullType",
                                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
                                 "INSERT INTO prefs VALUES('typeless', NULL, 1), ('good', 'int', 5);",
                                 nullptr,
                                 {{"good", 5}, {"typeless", -1}},
                                 false,
                                 "has the type \"\""},
                      DamageCase{"NotADatabase",
                                 nullptr,
                                 "these bytes were never a database, but they are someone's file",
                                 {},
                                 true,
                                 "is not a usable preferences database"},
                      DamageCase{"WrongTableShape",
                                 "CREATE TABLE prefs(name TEXT, number INTEGER); INSERT INTO prefs VALUES('good', 5);",
                                 nullptr,
                                 {},
                                 true,
                                 "is not a usable preferences database"},
                      // The table's copy of a key changes, the index's does not: a commit through the index would
                      // write to the wrong row.
                      DamageCase{"IndexOutOfStep",
                                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                                 "INSERT INTO prefs VALUES('savedata_ver', 'int', 7), ('good', 'int', 5);",
                                 nullptr,
                                 {{"good", 5}, {"savedat_eavr", 7}},
                                 true,
                                 "fails its integrity check",
                                 [](const std::filesystem::path& file) {
                                     std::string bytes = PlayerPrefsDamageTest::Slurp(file);
                                     const auto at = bytes.find("savedata_ver");  // the table's page comes first
                                     // Without this check a missing key would make replace throw.
                                     // ASSERT needs a function returning void, which this lambda
                                     // is.
                                     ASSERT_NE(at, std::string::npos);
                                     // The new key is also 12 bytes long, so lengths and offsets
                                     // within the page stay valid and the mismatch with the index
                                     // is the sole damage. The value 7 is then found under the
                                     // altered key.
                                     bytes.replace(at, 12, "savedat_eavr");
                                     std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
                                 }},
                      // A damaged page that SQLite reports as running out of memory.
                      DamageCase{"MisreadAsOutOfMemory",
                                 "CREATE TABLE unused(x);",
                                 nullptr,
                                 {},
                                 true,
                                 "is not a usable preferences database",
                                 [](const std::filesystem::path& file) {
                                     // Replaces the database that the case's SQL has just made.
                                     // The file already exists, so copy_file would fail without
                                     // overwrite_existing. That small table is there to give Plant
                                     // some SQL, as it applies damage only then.
                                     std::filesystem::copy_file(
                                         std::filesystem::path(RB_SOURCE_DIR) /
                                             "tests/fuzz/corpus/player_prefs_fuzz/misread_as_out_of_memory.sqlite3",
                                         file, std::filesystem::copy_options::overwrite_existing);
                                 }},
                      DamageCase{
                          "NoPrimaryKey",
                          "CREATE TABLE prefs(key TEXT, type TEXT, value); INSERT INTO prefs VALUES('good', 'int', 5);",
                          nullptr,
                          {{"good", 5}},
                          true,
                          "is not a usable preferences database"}),
    [](const auto& info) { return std::string(info.param.name); });

// Going to the background and quitting commit what is pending; coming back does not.
TEST_F(PlayerPrefsTest, TheApplicationCommitsOnGoingToTheBackgroundAndOnQuitting) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The world they
        // act on is passed in.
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
        // A folder for each case keeps one case's commit from being read by the next. The test
        // does not create it, so a commit has to work when the folder is not there yet.
        engine::Files::SetPersistentDataPath(dir.path() / c.what);
        PlayerPrefs::SetInt("LS_SESSION_COUNT", 4);
        c.act(world);
        // Drops the value from memory, so the key is found afterwards only if the action above
        // wrote it to the file.
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::HasKey("LS_SESSION_COUNT"), c.committed);
        // HasKey has read the preferences by now. In the "resumed" case there must still be no
        // file, so reading alone may not create one.
        EXPECT_EQ(std::filesystem::exists(dir.path() / c.what / "prefs.sqlite3"), c.committed);
    }
}

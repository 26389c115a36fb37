// Reading and safely replacing files in the data folder, with hostile things at the names used.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/Files.h"
#include "platform/engine/StaticReset.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ReadCase {
    const char* name;
    void (*make)(const fs::path& at);
    const char* reason;  // empty: the read succeeds
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

struct FilesReadTest : ::testing::TestWithParam<ReadCase> {
    testing_support::TempDir dir;
};

TEST_P(FilesReadTest, ReadsRegularFilesAndSaysWhyNothingElseReads) {
    const fs::path at = dir.path() / "target";
    GetParam().make(at);
    std::string reason;
    const auto bytes = Files::ReadFile(at, &reason);
    if (*GetParam().reason == '\0') {
        ASSERT_TRUE(bytes.has_value()) << reason;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), Slurp(at));
    } else {
        EXPECT_FALSE(bytes.has_value());
        EXPECT_NE(reason.find(at.string()), std::string::npos) << reason;
        EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
        EXPECT_FALSE(Files::ReadText(at).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FilesReadTest,
    ::testing::Values(ReadCase{"File", [](const fs::path& at) { std::ofstream(at) << std::string(10000, 'b'); }, ""},
                      ReadCase{"EmptyFile", [](const fs::path& at) { std::ofstream{at}; }, ""},
                      ReadCase{"Missing", [](const fs::path&) {}, "cannot be opened"},
                      ReadCase{"Folder", [](const fs::path& at) { fs::create_directory(at); }, "is a folder"},
                      ReadCase{"Pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
                               "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FilesWriteTest : ::testing::Test {
    testing_support::TempDir dir;
    fs::path target() const { return dir.path() / "vnsvg01_Player.vng"; }
    fs::path temp() const { return dir.path() / ".vnsvg01_Player.vng.tmp"; }
};

// A link planted at the temporary name must not redirect the write to the file it points at.
TEST_F(FilesWriteTest, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
    const fs::path victim = dir.path() / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, temp());
    const engine::WriteResult written = Files::WriteFileAtomic(target(), std::string_view("new save"));
    ASSERT_TRUE(written) << written.error();
    EXPECT_TRUE(written.error().empty());
    EXPECT_EQ(Slurp(victim), "precious");
    EXPECT_EQ(Slurp(target()), "new save");
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp())));
}

TEST_F(FilesWriteTest, AStaleTemporaryFileIsReplacedAndNoneIsLeft) {
    std::ofstream(temp()) << std::string(5000, 's');
    ASSERT_TRUE(Files::WriteFileAtomic(target(), std::string_view("v1")));
    EXPECT_EQ(Slurp(target()), "v1");
    EXPECT_FALSE(fs::exists(temp()));
}

TEST_F(FilesWriteTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    std::ofstream(target()) << "old";
    // A non-empty folder at a name cannot be renamed over.
    const fs::path blocked = dir.path() / "blocked";
    fs::create_directories(blocked / "inside");
    const engine::WriteResult written = Files::WriteFileAtomic(blocked, std::string_view("x"));
    EXPECT_FALSE(written);
    EXPECT_NE(written.error().find("cannot rename"), std::string::npos) << written.error();
    EXPECT_FALSE(fs::exists(dir.path() / ".blocked.tmp"));
    EXPECT_EQ(Slurp(target()), "old");
}

// A batch replaces files in order; one that fails stops nothing before it and leaves its old file.
TEST_F(FilesWriteTest, ABatchReplacesEachFileWholeAndStopsWhereOneFails) {
    for (const char* name : {"a", "b", "c"}) std::ofstream(dir.path() / name) << "old";
    fs::remove(dir.path() / "b");
    fs::create_directories(dir.path() / "b" / "inside");
    engine::AtomicWriteBatch batch;
    EXPECT_TRUE(batch.Replace(dir.path() / "a", std::vector<std::uint8_t>{'n', 'e', 'w'}));
    EXPECT_FALSE(batch.Replace(dir.path() / "b", std::vector<std::uint8_t>{'n', 'e', 'w'}));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(Slurp(dir.path() / "a"), "new");
    EXPECT_EQ(Slurp(dir.path() / "c"), "old");
    for (const auto& entry : fs::directory_iterator(dir.path())) EXPECT_NE(entry.path().extension(), ".tmp");
}

// Nothing is replaced before the commit, which replaces every staged file; a rename that fails
// there keeps that file and the ones after it as they were, and no temporary file stays.
TEST_F(FilesWriteTest, ABatchReplacesItsFilesOnlyAtTheCommit) {
    const std::vector<std::uint8_t> fresh{'n', 'e', 'w'};
    struct Case {
        const char* name;
        bool blockB;  // a folder appears at b's name between its write and the commit
        const char* a;
        const char* b;
        const char* c;
    };
    for (const Case& c :
         {Case{"all replaced", false, "new", "new", "new"}, Case{"b blocked", true, "new", "", "old"}}) {
        for (const char* name : {"a", "b", "c"}) std::ofstream(dir.path() / name) << "old";
        engine::AtomicWriteBatch batch;
        for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(batch.Replace(dir.path() / name, fresh)) << c.name;
        for (const char* name : {"a", "b", "c"}) EXPECT_EQ(Slurp(dir.path() / name), "old") << c.name << " " << name;
        if (c.blockB) {
            fs::remove(dir.path() / "b");
            fs::create_directories(dir.path() / "b" / "inside");
        }
        const engine::WriteResult committed = batch.Commit();
        EXPECT_EQ(static_cast<bool>(committed), !c.blockB) << c.name;
        if (c.blockB) {
            EXPECT_NE(committed.error().find("cannot rename"), std::string::npos) << committed.error();
        } else {
            EXPECT_EQ(Slurp(dir.path() / "b"), c.b);
        }
        EXPECT_EQ(Slurp(dir.path() / "a"), c.a) << c.name;
        EXPECT_EQ(Slurp(dir.path() / "c"), c.c) << c.name;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().extension(), ".tmp") << c.name;
        fs::remove_all(dir.path() / "b");
    }
}

// The same target staged twice in one batch ends with the later bytes.
TEST_F(FilesWriteTest, ABatchKeepsTheLastBytesStagedForATarget) {
    engine::AtomicWriteBatch batch;
    ASSERT_TRUE(batch.Replace(target(), std::vector<std::uint8_t>{'1'}));
    ASSERT_TRUE(batch.Replace(target(), std::vector<std::uint8_t>{'2', '2'}));
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(Slurp(target()), "22");
    EXPECT_FALSE(fs::exists(temp()));
}

// A writer replacing five files together, with two versions of different sizes in turn, is killed
// at random moments: every file on disk is always one whole version.
TEST_F(FilesWriteTest, AKilledBatchLeavesEveryFileWholeOldOrNew) {
    const std::string versions[] = {std::string(3000, 'o'), std::string(9000, 'n')};
    const auto write = [&](int which) {
        engine::AtomicWriteBatch batch;
        for (int f = 0; f < 5; ++f)
            if (!batch.Replace(dir.path() / std::to_string(f), versions[which].data(), versions[which].size()))
                _exit(2);
        if (!batch.Commit()) _exit(2);
    };
    write(0);
    std::mt19937 rng(20261227);
    int kills = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            for (int i = 1;; ++i) write(i % 2);
        usleep(static_cast<useconds_t>(rng() % 15000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;
        for (int f = 0; f < 5; ++f) {
            const std::string bytes = Slurp(dir.path() / std::to_string(f));
            EXPECT_TRUE(bytes == versions[0] || bytes == versions[1])
                << "round " << round << " file " << f << ": " << bytes.size();
        }
    }
    EXPECT_EQ(kills, 40);
}

// The folders are static state: a torn-down world leaves them as a fresh process has them, and
// the engine's own fallback names no game.
TEST(FilesFoldersTest, AStaticResetRestoresTheDefaultFolders) {
    const fs::path data = Files::PersistentDataPath();
    const fs::path package = Files::PackagePath();
    EXPECT_EQ(data.filename(), "persistent-data");
    Files::SetPersistentDataPath("/somewhere/else");
    Files::SetPackagePath("/another/package");
    engine::StaticReset::RunAll();
    EXPECT_EQ(Files::PersistentDataPath(), data);
    EXPECT_EQ(Files::PackagePath(), package);
}

}  // namespace

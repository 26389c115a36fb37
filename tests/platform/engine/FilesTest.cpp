// Reading and safely replacing files in the data folder, with hostile things at the names used.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
                      ReadCase{"Pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "not a regular file"}),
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
    batch.SyncFolders();
    EXPECT_EQ(Slurp(dir.path() / "a"), "new");
    EXPECT_EQ(Slurp(dir.path() / "c"), "old");
    for (const auto& entry : fs::directory_iterator(dir.path())) EXPECT_NE(entry.path().extension(), ".tmp");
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

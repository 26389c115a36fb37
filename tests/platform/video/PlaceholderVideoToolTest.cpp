/*
 * Runs the placeholder video tool as a separate process on list files written to a temporary
 * folder, and judges it by its exit status and the files it leaves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

int RunTool(const fs::path& list, const fs::path& out) {
    // Single quotes keep paths with spaces together, so a path must not contain one itself; the
    // tool's error output is dropped, and only the status tells success from failure.
    const std::string command = std::string("'") + RB_BINARY_DIR + "/tools/videos/rb_make_placeholder_video' --list '" +
                                list.string() + "' --out '" + out.string() + "' 2>/dev/null";
    return std::system(command.c_str());
}

// A list line names a file inside the output folder and a colour, nothing else: a bad line stops
// the tool before any video is written, and no name reaches outside the folder.
TEST(PlaceholderVideoToolTest, ABadListLineWritesNothing) {
    const std::vector<std::string> lines = {
        "../outside.mp4 112233", "sub/inner.mp4 112233", "/abs.mp4 112233", ".hidden.mp4 112233",
        "clip.avi 112233",       "clip.mp4 11223",       "clip.mp4 GG2233",  "clip.mp4",
        "clip.mp4 112233 extra",
    };
    for (const auto& line : lines) {
        testing_support::TempDir dir;
        const fs::path out = dir.path() / "out";
        // A good line comes first, so a tool that encoded while still reading the list would leave
        // first.mp4 behind.
        std::ofstream(dir.path() / "list.txt") << "first.mp4 2E7D32\n" << line << "\n";
        EXPECT_NE(RunTool(dir.path() / "list.txt", out), 0) << line;
        EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << line;
        // Seen from out, ../outside.mp4 lands here, next to the list.
        EXPECT_FALSE(fs::exists(dir.path() / "outside.mp4")) << line;
    }
}

TEST(PlaceholderVideoToolTest, CommentsAndBlankLinesAreSkipped) {
    testing_support::TempDir dir;
    const fs::path out = dir.path() / "out";
    // Leading and repeated spaces are allowed; two.mp4 sits in a comment and must not be made.
    std::ofstream(dir.path() / "list.txt") << "# promotion clips\n\n  one.mp4   000000\n# two.mp4 FFFFFF\n";
    ASSERT_EQ(RunTool(dir.path() / "list.txt", out), 0);
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(out)) made.push_back(entry.path().filename().string());
    EXPECT_EQ(made, std::vector<std::string>{"one.mp4"});
    EXPECT_GT(fs::file_size(out / "one.mp4"), 1000u);
}

}  // namespace

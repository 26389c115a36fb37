/*
 * Tests the two identifiers that KelvaneMain hands out. The stream key is derived from the bundle
 * identifier, held statically and compared with an independent Python script. The install
 * identifier is a random UUID kept in a text file in the persistent data folder, so those tests
 * give each case its own folder and compare the file with the returned value. The key is shared by
 * the whole process, so a test has to set or reset it before reading it.
 */
#include "framework/Runtime/KelvaneMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "framework/Helpers/Base64.h"
#include "platform/engine/Files.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Kelvane::Base::Helpers::Base64;
using Kelvane::Base::Runtime::KelvaneMain;

// Returns the first line of the script's output, or all of it when there is no line break. A
// failed run is recorded but does not stop the test; the output appears in the message.
std::string PeerKey(const std::string& bundleIdentifier) {
    const auto result =
        testtools::Run("python3 " + testtools::Quote(std::string(RB_SOURCE_DIR) + "/tests/peers/StreamKeyPeer.py") +
                       " " + testtools::Quote(bundleIdentifier));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output.substr(0, result.output.find('\n'));
}

TEST(KelvaneMainStreamKey, EqualsTheKeyAnIndependentScriptDerives) {
    // Without python3 there is nothing to compare with, so the test fails here instead of passing
    // unchecked.
    ASSERT_TRUE(testtools::HaveProgram("python3"))
        << "the golden key is computed by python3 (tests/peers/StreamKeyPeer.py)";
    // The empty identifier is included because it must give a key too.
    for (const std::string id : {"com.example.runningback", "com.vurn.runningback", ""}) {
        KelvaneMain::SetUniqueGameIDFor(id);
        EXPECT_EQ(KelvaneMain::GetUniqueGameID(), PeerKey(id)) << id;
    }
    // Pinned, so that a change of the derivation cannot pass unnoticed with the peer changed alike.
    KelvaneMain::SetUniqueGameIDFor("com.example.runningback");
    EXPECT_EQ(KelvaneMain::GetUniqueGameID(), "xz8c/RIkFvBI/emtCGdCAiB331Fs0UQMk0SUVZG9OLY=");
}

TEST(KelvaneMainStreamKey, IsFortyFourCharactersOfBase64ForThirtyTwoBytes) {
    KelvaneMain::SetUniqueGameIDFor("com.example.runningback");
    const std::string& text = KelvaneMain::GetUniqueGameID();
    // Base64 writes 4 characters for each started group of 3 bytes: 32 bytes make 11 groups, hence
    // 44 characters.
    EXPECT_EQ(text.size(), 44u);
    EXPECT_EQ(Base64::Decode(text).size(), 32u);
}

TEST(KelvaneMainStreamKey, CharactersOutsideAsciiCountAsQuestionMarks) {
    // The accented letter is two bytes in UTF-8 but has to count as one question mark, so the
    // replacement works per character and not per byte.
    KelvaneMain::SetUniqueGameIDFor("com.caf\xC3\xA9.game");
    const std::string withAccent = KelvaneMain::GetUniqueGameID();
    KelvaneMain::SetUniqueGameIDFor("com.caf?.game");
    EXPECT_EQ(KelvaneMain::GetUniqueGameID(), withAccent);
}

struct KelvaneMainWithRoot : testing_support::FrameworkRootFixture {};

TEST_F(KelvaneMainWithRoot, TheKeyComesFromTheApplicationsBundleIdentifierOnFirstUseAndIsKept) {
    // Drops a key left by an earlier test; otherwise the first use below would not derive one from
    // the new root's identifier.
    KelvaneMain::ResetStatics();
    CreateRoot();
    // Held as a copy, because the getter returns a reference and the next line sets the key again.
    const std::string key = KelvaneMain::GetUniqueGameID();
    KelvaneMain::SetUniqueGameIDFor(testing_support::kTestAppIdentifier);
    EXPECT_EQ(key, KelvaneMain::GetUniqueGameID());
    // Equal addresses show that repeated calls return the same stored string.
    EXPECT_EQ(&KelvaneMain::GetUniqueGameID(), &KelvaneMain::GetUniqueGameID());
}

class InstallIdentifier : public ::testing::Test {
protected:
    void SetUp() override { engine::Files::SetPersistentDataPath(folder.path()); }
    std::filesystem::path File() const { return folder.path() / "vnuid.txt"; }
    // Binary mode keeps line endings as given, and the temporary stream closes at the end of the
    // statement, so the content is on disk before the next read.
    void WriteFile(const std::string& content) { std::ofstream(File(), std::ios::binary) << content; }
    std::string FileContent() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool IsCanonical(const std::string& id) {
        // A lower-case version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a
        // or b. The whole text must match, so a trailing line break would fail.
        return std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    }
    testing_support::TempDir folder;
};

TEST_F(InstallIdentifier, AMissingFileIsCreatedWithANewIdentifierThatIsKept) {
    const std::string id = KelvaneMain::GetUniqueIdentifier();
    EXPECT_TRUE(IsCanonical(id)) << id;
    EXPECT_EQ(FileContent(), id + "\n");
    EXPECT_EQ(KelvaneMain::GetUniqueIdentifier(), id);
    EXPECT_EQ(FileContent(), id + "\n");
}

TEST_F(InstallIdentifier, AValidIdentifierInAnyFormIsReadInLowerCaseAndTheFileLeftAlone) {
    // Covers braces with upper case, bare digits with blanks and a second line, and a leading byte
    // order mark. That mark is a separate literal because the hex escape would otherwise swallow
    // the digits after it.
    const std::pair<std::string, std::string> cases[] = {
        {"{0F8FAD5B-D9CB-469F-A165-70867728950E}\n", "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"  0F8FAD5BD9CB469FA16570867728950E  \r\nsecond line", "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"\xEF\xBB\xBF"
         "0f8fad5b-d9cb-469f-a165-70867728950e",
         "0f8fad5b-d9cb-469f-a165-70867728950e"},
    };
    for (const auto& [content, expected] : cases) {
        WriteFile(content);
        // An unchanged write time also catches a rewrite with identical content.
        const auto written = std::filesystem::last_write_time(File());
        EXPECT_EQ(KelvaneMain::GetUniqueIdentifier(), expected) << content;
        EXPECT_EQ(FileContent(), content);
        EXPECT_EQ(std::filesystem::last_write_time(File()), written);
    }
}

TEST_F(InstallIdentifier, UnreadableContentIsReplacedByANewIdentifier) {
    // The third text has a valid identifier on its second line, but only the first line counts,
    // and that is empty. The last one lacks its final group.
    for (const std::string content :
         {"hello", "", "\n0f8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165"}) {
        WriteFile(content);
        const std::string id = KelvaneMain::GetUniqueIdentifier();
        EXPECT_TRUE(IsCanonical(id)) << content;
        EXPECT_EQ(FileContent(), id + "\n") << content;
        EXPECT_EQ(KelvaneMain::GetUniqueIdentifier(), id);
    }
}

TEST_F(InstallIdentifier, FileSystemErrorsAreSwallowed) {
    // A directory under the file's name makes both reading and writing fail, yet the caller still
    // gets a valid identifier.
    std::filesystem::create_directory(File());
    const std::string a = KelvaneMain::GetUniqueIdentifier();
    EXPECT_TRUE(IsCanonical(a));
    EXPECT_TRUE(std::filesystem::is_directory(File()));

    // Here the parent folder does not exist, so there is no file to read.
    engine::Files::SetPersistentDataPath(folder.path() / "missing" / "folder");
    EXPECT_TRUE(IsCanonical(KelvaneMain::GetUniqueIdentifier()));
}

}  // namespace

/*
 * Checks how remote-data text travels to and from disk: encrypted under a key tied to the
 * application's bundle identifier, as JSON on top of that, or plain. Tests write into temporary
 * data or package folders and read back through the matching reader. A missing file gives no value
 * from the readers that return an optional, while content that cannot be decrypted or parsed
 * throws. The key follows the process-wide identifier given to SetUniqueGameIDFor, so a file is
 * readable only under the identifier it was written with.
 */
#include "framework/RemoteData/RemoteDataFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/Crypto/EndOfStreamError.h"
#include "framework/Crypto/StreamEncryption.h"
#include "framework/Helpers/Base64.h"
#include "framework/Runtime/KelvaneMain.h"
#include "platform/engine/Files.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Kelvane::RemoteData::RemoteDataFile;

struct RemoteDataFileTest : testing_support::FrameworkRootFixture {
    void SetUp() override {
        CreateRoot();
        // The streaming-assets readers take a bare file name and look it up in this folder; the
        // other calls are given full paths, so the data folder needs no such setting.
        engine::Files::SetPackagePath(package.path());
    }
    std::filesystem::path Data(const std::string& name) const { return data.path() / name; }
    testing_support::TempDir data, package;
};

TEST_F(RemoteDataFileTest, EncryptedTextRoundTripsUnderTheApplicationsKey) {
    // The name holds a two-byte UTF-8 character, so the round trip also shows that bytes outside
    // ASCII survive.
    const std::string text = "{\"version\": 3, \"name\": \"caf\xC3\xA9\"}";
    RemoteDataFile::WriteEncryptedText(Data("vnconf01.dat"), text);
    EXPECT_EQ(RemoteDataFile::ReadEncryptedText(Data("vnconf01.dat")), text);

    // The file is the stream format under the key of this bundle identifier.
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor(testing_support::kTestAppIdentifier);
    // Decrypts without RemoteDataFile's own reader. A round trip alone would also pass if writer
    // and reader shared a private format.
    const auto plain = Kelvane::Crypto::StreamEncryption::Decrypt(RemoteDataFile::GameIDKey(),
                                                                  testtools::ReadBytes(Data("vnconf01.dat")));
    EXPECT_EQ(std::string(plain.begin(), plain.end()), text);
    EXPECT_EQ(RemoteDataFile::GameIDKey().size(), 32u);
}

TEST_F(RemoteDataFileTest, MissingFilesReadAsNothing) {
    EXPECT_FALSE(RemoteDataFile::ReadEncryptedText(Data("absent.dat")));
    EXPECT_FALSE(RemoteDataFile::ReadEncryptedJsonSerialization(Data("absent.dat")));
    EXPECT_FALSE(RemoteDataFile::ReadText(Data("absent.txt")));
    EXPECT_FALSE(RemoteDataFile::ReadStreamingAssetsText("absent.txt"));
    EXPECT_FALSE(RemoteDataFile::ReadEncryptedStreamingAssetsText("absent.dat"));
    // ReadToEnd returns the text itself and has no way to say "nothing", so a missing file is an
    // exception here.
    EXPECT_THROW(RemoteDataFile::ReadToEnd(Data("absent.txt")), std::runtime_error);
}

TEST_F(RemoteDataFileTest, AFileOfAnotherApplicationFailsNamingTheFileAndThisApplication) {
    // The key is taken from the identifier at the time of each call, so switching it between
    // writing and reading is enough to make the file foreign.
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor("com.example.othergame");
    RemoteDataFile::WriteEncryptedText(Data("ads001.dat"), "a payload long enough for a few blocks of cipher");
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor(testing_support::kTestAppIdentifier);
    try {
        RemoteDataFile::ReadEncryptedText(Data("ads001.dat"));
        FAIL() << "no error";
    } catch (const crypto::CryptographicError& e) {
        // The suffix holds the file name without its folder, and the application that is reading,
        // not the one that wrote the file.
        EXPECT_TRUE(std::string(e.what()).ends_with(" (ads001.dat for com.example.runningback)")) << e.what();
    }
}

TEST_F(RemoteDataFileTest, AFileShorterThanTheVectorFailsWithTheCountRead) {
    // The file starts with a 16-byte vector. With 10 bytes the read ends early, which is reported
    // as an end-of-stream error with both counts rather than as a failed decryption.
    testtools::WriteBytes(Data("short.dat"), std::vector<std::uint8_t>(10, 7));
    try {
        RemoteDataFile::ReadEncryptedText(Data("short.dat"));
        FAIL() << "no error";
    } catch (const Kelvane::Crypto::EndOfStreamError& e) {
        EXPECT_STREQ(e.what(), "Failed to read IV from stream (10 of 16 bytes read).");
    }
}

TEST_F(RemoteDataFileTest, JsonDocumentsRoundTripEncrypted) {
    const nlohmann::json doc = {{"cdns", {"https://a.example/", "https://b.example/"}}, {"v", 12}};
    RemoteDataFile::WriteEncryptedJsonSerialization(Data("xpro001.dat"), doc);
    EXPECT_EQ(RemoteDataFile::ReadEncryptedJsonSerialization(Data("xpro001.dat")), doc);
    // This file decrypts correctly and fails only at the JSON step, so the parser's own exception
    // must reach the caller.
    RemoteDataFile::WriteEncryptedText(Data("bad.dat"), "not json");
    EXPECT_THROW(RemoteDataFile::ReadEncryptedJsonSerialization(Data("bad.dat")), nlohmann::json::parse_error);
}

TEST_F(RemoteDataFileTest, PackageFilesReadPlainOrEncrypted) {
    RemoteDataFile::WriteEncryptedText(package.path() / "EmbeddedRemoteData_vnconf01.dat", "embedded");
    // Creates a file of zero length. The encrypted reader treats it as no file, while the plain
    // reader returns an empty text.
    std::ofstream(package.path() / "empty.dat").flush();
    // The letter after the mark must not be a hexadecimal digit, or the compiler would read it as
    // part of the \xBF escape.
    std::ofstream(package.path() / "plain.txt", std::ios::binary) << "\xEF\xBB\xBFplain text";
    EXPECT_EQ(RemoteDataFile::ReadEncryptedStreamingAssetsText("EmbeddedRemoteData_vnconf01.dat"), "embedded");
    EXPECT_FALSE(RemoteDataFile::ReadEncryptedStreamingAssetsText("empty.dat"));
    EXPECT_EQ(RemoteDataFile::ReadStreamingAssetsText("plain.txt"), "plain text");
    EXPECT_EQ(RemoteDataFile::ReadStreamingAssetsText("empty.dat"), "");
}

TEST_F(RemoteDataFileTest, PlainFilesAreWholeUtf8TextWithoutAByteOrderMark) {
    RemoteDataFile::WriteText(Data("a.txt"), "first\nsecond");
    // Exactly 12 bytes: no byte order mark is added and the line feed is not translated.
    EXPECT_EQ(testtools::ReadBytes(Data("a.txt")),
              (std::vector<std::uint8_t>{'f', 'i', 'r', 's', 't', '\n', 's', 'e', 'c', 'o', 'n', 'd'}));
    EXPECT_EQ(RemoteDataFile::ReadText(Data("a.txt")), "first\nsecond");
    RemoteDataFile::WriteBytes(Data("b.txt"), std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF, 'x'});
    EXPECT_EQ(RemoteDataFile::ReadText(Data("b.txt")), "x");
    std::istringstream stream("\xEF\xBB\xBFstream");
    EXPECT_EQ(RemoteDataFile::ReadToEnd(stream), "stream");
    // The folder "no" does not exist, and writing does not create it.
    EXPECT_THROW(RemoteDataFile::WriteText(data.path() / "no" / "folder.txt", "x"), std::runtime_error);
}

}  // namespace

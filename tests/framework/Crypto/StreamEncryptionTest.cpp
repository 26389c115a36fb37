/*
 * Checks encryption through streams and in memory, where the output is a 16-byte vector followed
 * by AES-256-CBC cipher text. The openssl command acts as the peer in both directions, which pins
 * the format itself and not just that the two halves agree with each other. The remaining tests
 * need no outside program and cover sizes, fresh vectors, input too short to hold a vector, and a
 * wrong key. Two helpers carry the texts through the streams; the in-memory calls are checked
 * beside them for the same results and errors.
 */
#include "framework/Crypto/StreamEncryption.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/Crypto/EndOfStreamError.h"
#include "platform/crypto/CryptographicError.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/support/TempDir.h"

namespace {

using Kelvane::Crypto::EndOfStreamError;
using Kelvane::Crypto::StreamEncryption;
using Bytes = std::vector<std::uint8_t>;

Bytes TestKey() {
    Bytes key(32);
    // The bytes rise by 3 from 160 to 253 at index 31, so none wraps round and all 32 differ.
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(0xA0 + i * 3);
    return key;
}

std::string EncryptText(const Bytes& key, const std::string& text) {
    std::ostringstream sink;
    auto stream = StreamEncryption::CreateEncryptionStream(key, sink);
    StreamEncryption::Write(*stream, text);
    // Close has to come before the sink is read: the last block, with its padding, can be made
    // only once the end of the text is known.
    stream->Close();
    return sink.str();
}

std::string DecryptText(const Bytes& key, const std::string& data) {
    std::istringstream source(data);
    auto stream = StreamEncryption::CreateDecryptionStream(key, source);
    // The iterators read from the stream's buffer directly, so an exception raised while
    // decrypting reaches the caller; formatted reading would turn it into a stream state. The
    // wrong-key test relies on this.
    return {std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>()};
}

class StreamEncryptionWithOpenssl : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without the tool
        // gets this message and not a confusing mismatch.
        ASSERT_TRUE(testtools::HaveProgram("openssl"))
            << "the openssl command-line tool is the peer of these tests; install the openssl package";
    }
    testing_support::TempDir folder;
    const Bytes key = TestKey();
};

TEST_F(StreamEncryptionWithOpenssl, OurFilesDecryptWithTheCommandGivenTheKeyAndTheFirstSixteenBytes) {
    // The sizes are chosen for the block edges: nothing, part of a block, exactly one block, and
    // 70003 bytes for a long payload.
    for (const std::string& text :
         {std::string(), std::string("hello"), std::string(16, 'x'), std::string(70000, 'q') + "end"}) {
        const std::string file = EncryptText(key, text);
        // The file is taken apart: the first 16 bytes go to the command as -iv, and the rest is
        // the body it decrypts.
        testtools::WriteBytes(folder.path() / "body.bin", Bytes(file.begin() + 16, file.end()));
        const auto result =
            testtools::Run("openssl enc -d -aes-256-cbc -K " + testtools::Hex(key.data(), key.size()) + " -iv " +
                           testtools::Hex(reinterpret_cast<const std::uint8_t*>(file.data()), 16) + " -in " +
                           testtools::Quote((folder.path() / "body.bin").string()));
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, text) << "payload of " << text.size() << " bytes";
    }
}

TEST_F(StreamEncryptionWithOpenssl, FilesMadeByTheCommandReadBack) {
    const std::string text = "{\"tweakables\": [1, 2, 3]}\n";
    const Bytes iv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xFF};
    { std::ofstream(folder.path() / "plain.txt", std::ios::binary) << text; }
    const auto result = testtools::Run("openssl enc -aes-256-cbc -K " + testtools::Hex(key.data(), key.size()) +
                                       " -iv " + testtools::Hex(iv.data(), iv.size()) + " -in " +
                                       testtools::Quote((folder.path() / "plain.txt").string()) + " -out " +
                                       testtools::Quote((folder.path() / "cipher.bin").string()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Given a raw key and vector, the command writes cipher text alone, so the vector is put in
    // front to make the layout that our reader expects.
    Bytes file = iv;
    const Bytes cipher = testtools::ReadBytes(folder.path() / "cipher.bin");
    file.insert(file.end(), cipher.begin(), cipher.end());

    EXPECT_EQ(DecryptText(key, std::string(file.begin(), file.end())), text);
    const Bytes viaMemory = StreamEncryption::Decrypt(key, file);
    EXPECT_EQ(std::string(viaMemory.begin(), viaMemory.end()), text);
}

TEST(StreamEncryption, FilesAreTheVectorAndWholeBlocksWithAtLeastOneBlockOfPadding) {
    const Bytes key = TestKey();
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const std::string file = EncryptText(key, std::string(n, 'a'));
        // Padding is added even to whole blocks: 15 bytes give 16 + 16 = 32, but 16 bytes give 16
        // + 32 = 48.
        EXPECT_EQ(file.size(), 16 + (n / 16 + 1) * 16) << n;
        // No byte of the vector may be zero. Plain random bytes would break this in about one file
        // in sixteen, so the vector's making has to exclude zeros.
        for (int i = 0; i < 16; ++i) EXPECT_NE(file[static_cast<std::size_t>(i)], '\0') << "vector byte " << i;
        EXPECT_EQ(StreamEncryption::Encrypt(key, Bytes(n, 'a')).size(), file.size());
    }
}

TEST(StreamEncryption, EveryEncryptionTakesAFreshVector) {
    const Bytes key = TestKey();
    const std::string a = EncryptText(key, "same text");
    const std::string b = EncryptText(key, "same text");
    // The vectors are compared on their own first, since a difference in the whole output would
    // not show where it comes from.
    EXPECT_NE(a.substr(0, 16), b.substr(0, 16));
    EXPECT_NE(a, b);
    EXPECT_EQ(DecryptText(key, a), "same text");
    EXPECT_EQ(DecryptText(key, b), "same text");
}

TEST(StreamEncryption, InputShorterThanTheVectorFailsWithTheCountRead) {
    const Bytes key = TestKey();
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "Failed to read IV from stream (0 of 16 bytes read)."},
        {10, "Failed to read IV from stream (10 of 16 bytes read)."},
        {15, "Failed to read IV from stream (15 of 16 bytes read)."},
    };
    for (const auto& [size, message] : cases) {
        std::istringstream source(std::string(size, 'x'));
        try {
            // The vector is read while the stream is being created, so short input fails here and
            // not at the first read.
            StreamEncryption::CreateDecryptionStream(key, source);
            ADD_FAILURE() << "no error for " << size << " bytes";
        } catch (const EndOfStreamError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        try {
            // The in-memory call has to fail with the same error type and the same count in its
            // message.
            StreamEncryption::Decrypt(key, Bytes(size, 'x'));
            ADD_FAILURE() << "no error for " << size << " bytes in memory";
        } catch (const EndOfStreamError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(StreamEncryption, AWrongKeyFailsWithACryptographicError) {
    const std::string file = EncryptText(TestKey(), "a payload of some length, more than a block");
    Bytes wrong = TestKey();
    // One changed bit leaves the key at its proper length, so the error has to come from
    // decrypting and not from a check of the key's size.
    wrong[5] ^= 0x10;
    EXPECT_THROW(DecryptText(wrong, file), crypto::CryptographicError);
    EXPECT_THROW(StreamEncryption::Decrypt(wrong, Bytes(file.begin(), file.end())), crypto::CryptographicError);
}

}  // namespace

/*
 * Checks the encryption of texts and bytes against the openssl command, against a second instance
 * with the same key and vector, and on input that must be refused. The two hex constants serve
 * both sides: openssl takes them as they are, and small helpers turn them into the arrays for the
 * constructor. The last tests construct the cipher without arguments, which takes both values from
 * the settings of the framework root, so a root is created before each such use.
 */
#include "framework/Crypto/SimplerAES.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptographicError.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"

namespace {

using Kelvane::Crypto::SimplerAES;

constexpr const char* kKeyHex = "486dda4f14c66129464dc31359bc2f5760041a83272bcb392a6a1daa2fa38a55";
constexpr const char* kVectorHex = "0f73c79ab849db862a3c7fcf998613a5";

SimplerAES::Key Key() {
    SimplerAES::Key key;
    // Two hex digits make one byte: for i = 5 the characters at 10 and 11 are read.
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(std::stoi(std::string(kKeyHex + 2 * i, 2), nullptr, 16));
    return key;
}
SimplerAES::Vector Vector() {
    SimplerAES::Vector v;
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<std::uint8_t>(std::stoi(std::string(kVectorHex + 2 * i, 2), nullptr, 16));
    return v;
}

TEST(SimplerAES, EncryptsToBase64ThatTheOpensslCommandDecrypts) {
    ASSERT_TRUE(testtools::HaveProgram("openssl")) << "the openssl command-line tool is the peer of this test";
    const SimplerAES aes(Key(), Vector());
    const std::string cipher = aes.Encrypt("player-1234@social");
    // The cipher text is printed without a line end and read by openssl as base64 on a single
    // line, through -a and -A.
    const auto result = testtools::Run("printf '%s' " + testtools::Quote(cipher) +
                                       " | openssl enc -d -a -A -aes-256-cbc -K " + kKeyHex + " -iv " + kVectorHex);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "player-1234@social");
}

TEST(SimplerAES, TheSameTextAlwaysGivesTheSameCipherTextAndReadsBack) {
    const SimplerAES a(Key(), Vector()), b(Key(), Vector());
    // Covers the empty text, less than one block, and several blocks with characters outside
    // ASCII.
    for (const std::string text : {"", "x", "a text of more than one block, in UTF-8: \xC3\xA9\xE2\x82\xAC"}) {
        const std::string cipher = a.Encrypt(text);
        EXPECT_EQ(cipher, b.Encrypt(text));
        EXPECT_EQ(b.Decrypt(cipher), text);
    }
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 250};
    EXPECT_EQ(a.Decrypt(std::span<const std::uint8_t>(a.Encrypt(std::span<const std::uint8_t>(bytes)))), bytes);
}

TEST(SimplerAES, RejectsTextThatIsNotItsCipherText) {
    const SimplerAES aes(Key(), Vector());
    // The two failures arise at different stages: the first text is no base64, while "AAAA"
    // decodes to 3 bytes, which is no whole block of 16.
    EXPECT_THROW(aes.Decrypt("not base64!"), std::invalid_argument);
    EXPECT_THROW(aes.Decrypt("AAAA"), crypto::CryptographicError);
}

struct SimplerAESFromSettings : testing_support::FrameworkRootFixture {};

TEST_F(SimplerAESFromSettings, TakesKeyAndVectorFromTheBuildSettings) {
    config.settings = {SimplerAES::KeySetting, kKeyHex, SimplerAES::VectorSetting, kVectorHex};
    CreateRoot();
    EXPECT_EQ(SimplerAES().Encrypt("abc"), SimplerAES(Key(), Vector()).Encrypt("abc"));
}

TEST_F(SimplerAESFromSettings, RefusesMissingOrMalformedSettings) {
    // In turn: no settings, no vector, a key one byte short, and a vector of the right length
    // whose last two characters are no hex digits.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {SimplerAES::KeySetting, kKeyHex},
        {SimplerAES::KeySetting, std::string(kKeyHex).substr(2), SimplerAES::VectorSetting, kVectorHex},
        {SimplerAES::KeySetting, kKeyHex, SimplerAES::VectorSetting, std::string(kVectorHex, 30) + "zz"},
    };
    for (const auto& settings : cases) {
        config.settings = settings;
        CreateRoot();
        EXPECT_THROW(SimplerAES(), std::runtime_error) << settings.size();
    }
}

}  // namespace

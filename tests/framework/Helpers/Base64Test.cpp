/*
 * Checks Base64 encoding and decoding against fixed pairs in both directions, then the decoder's
 * tolerance of whitespace and its two ways of refusing bad text: an empty optional from TryDecode
 * and an exception from Decode.
 */
#include "framework/Helpers/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kelvane::Base::Helpers::Base64;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), text);
        EXPECT_EQ(Base64::Decode(text), Bytes(plain)) << text;
    }
}

TEST(Base64, SkipsWhitespaceAndRejectsEverythingElseThatIsNotBase64) {
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy "), Bytes("foobar"));
    // Missing padding, a foreign character, too much padding, data after a pad, padding alone, and
    // two padded texts joined together.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "Zm=v", "====", "Zg==Zg=="})
        EXPECT_FALSE(Base64::TryDecode(bad).has_value()) << bad;
    EXPECT_THROW(Base64::Decode("Zm9"), std::invalid_argument);
}

}  // namespace

/*
 * Checks Crc32 against known answers, then against a slow reference calculation over many lengths
 * and starting offsets, and finally with the input split in two and the first result passed on.
 */
#include "framework/Helpers/Crc32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kelvane::Base::Helpers::Crc32;

// The bit-at-a-time definition, to check the table-driven loop against.
std::uint32_t BitwiseCrc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // Bits leave from the low end; a 1 shifted out folds the reflected polynomial back in.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return ~c;
}

TEST(Crc32, KnownAnswers) {
    struct Case {
        std::string text;
        std::uint32_t crc;
    };
    const Case cases[] = {
        {"", 0u},
        {"123456789", 0xCBF43926u},
        {"a", 0xE8B7BE43u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    const Crc32 crc;
    for (const Case& c : cases) EXPECT_EQ(crc.ComputeChecksum(c.text), c.crc) << '"' << c.text << '"';
    // The same bits read as signed: 3421780262 - 4294967296 = -873187034.
    EXPECT_EQ(static_cast<std::int32_t>(crc.ComputeChecksum(std::string("123456789"))), -873187034);
}

// Lengths up to 300 cover the table loop, the four-lane fold, single 16-byte blocks and every tail.
TEST(Crc32, MatchesTheBitwiseDefinitionForEveryLengthAndAlignment) {
    std::vector<std::uint8_t> data(1 << 16);
    // Without the shifted terms the bytes would repeat every 256 positions, which could hide
    // blocks read from the wrong place.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 131 + (i >> 3) + (i >> 11));
    const Crc32 crc;
    for (std::size_t offset = 0; offset < 16; ++offset)
        for (std::size_t n = 0; n <= 300; ++n)
            ASSERT_EQ(crc.ComputeChecksum(std::span(data).subspan(offset, n)), BitwiseCrc(data.data() + offset, n))
                << "offset " << offset << " length " << n;
    EXPECT_EQ(crc.ComputeChecksum(data), BitwiseCrc(data.data(), data.size()));
}

TEST(Crc32, UpdateContinuesAChecksumAcrossParts) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // The first and last splits leave one part empty, which must not change the running checksum.
    for (std::size_t split = 0; split <= text.size(); ++split)
        EXPECT_EQ(Crc32::Update(Crc32::Update(0, bytes.first(split)), bytes.subspan(split)), 0x414FA339u) << split;
}

}  // namespace

/*
 * Computes the checksum in three stages that share one running value: a folding step for as many
 * leading bytes as it accepts, a table step for eight bytes at a time, and a single-byte loop for
 * the rest.
 */
#include "framework/Helpers/Crc32.h"

#include <bit>
#include <cstring>

#include "platform/cpu/CrcFold.h"

namespace Kelvane::Base::Helpers {
namespace {

constexpr std::uint32_t Polynomial = 0xEDB88320u;

constexpr Crc32::Table BuildTables() {
    Crc32::Table t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ Polynomial : c >> 1;
        t[0][i] = c;
    }
    // Table s holds the effect of a byte followed by s zero bytes, each derived from the table
    // before.
    for (std::size_t s = 1; s < t.size(); ++s)
        for (std::size_t i = 0; i < 256; ++i) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFFu];
    return t;
}

constexpr Crc32::Table kTables = BuildTables();

static_assert(std::endian::native == std::endian::little, "the eight-byte step reads words little-endian");

}  // namespace

const Crc32::Table& Crc32::Tables() { return kTables; }

std::uint32_t Crc32::Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    const auto& t = kTables;
    // Undoes the final complement of the previous call, which is what lets checksums be chained; a
    // start of 0 becomes all ones.
    std::uint32_t c = ~crc;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    const std::size_t folded = platform::cpu::FoldCrc32(c, bytes);
    p += folded;
    n -= folded;
    while (n >= 8) {
        std::uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        lo ^= c;
        // The first byte has seven more behind it in the block and so uses t[7]; the last has none
        // and uses t[0].
        c = t[7][lo & 0xFFu] ^ t[6][(lo >> 8) & 0xFFu] ^ t[5][(lo >> 16) & 0xFFu] ^ t[4][lo >> 24] ^ t[3][hi & 0xFFu] ^
            t[2][(hi >> 8) & 0xFFu] ^ t[1][(hi >> 16) & 0xFFu] ^ t[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n--) c = (c >> 8) ^ t[0][(c ^ *p++) & 0xFFu];
    return ~c;
}

std::uint32_t Crc32::ComputeChecksum(std::span<const std::uint8_t> bytes) const { return Update(0, bytes); }

std::uint32_t Crc32::ComputeChecksum(std::string_view bytes) const {
    return Update(0, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace Kelvane::Base::Helpers

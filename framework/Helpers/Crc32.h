// The standard CRC-32 (reflected polynomial 0xEDB88320, initial value all ones, final complement),
// the checksum of remote data files and file checks. Callers that need it signed reinterpret the
// same 32 bits.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Kelvane::Base::Helpers {

class Crc32 {
public:
    // 0 for no bytes.
    std::uint32_t ComputeChecksum(std::span<const std::uint8_t> bytes) const;
    std::uint32_t ComputeChecksum(std::string_view bytes) const;

    // Continues a checksum over more bytes: Update(Update(0, a), b) is the checksum of a then b.
    static std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes);

    // The lookup tables are the same for every object, so they are built once, at compile time;
    // eight of them let the loop take eight bytes per step. Long inputs are folded with carry-less
    // multiplication where the processor has it (platform/cpu), and only their tail goes through the
    // tables.
    using Table = std::array<std::array<std::uint32_t, 256>, 8>;
    static const Table& Tables();
};

}  // namespace Kelvane::Base::Helpers

// Processor-specific folding of the reflected CRC-32 (polynomial 0xEDB88320) over long inputs, for the
// framework's checksum: it carries the checksum's running state through whole 16-byte blocks with
// carry-less multiplication where the processor has it, and leaves the rest to the caller's tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::cpu {

// Carries `state` (the running register, before the final complement) through as many whole 16-byte
// blocks of `bytes` as it can fold and returns how many bytes it consumed: 0 when the processor
// cannot fold or there are fewer than 64 bytes.
std::size_t FoldCrc32(std::uint32_t& state, std::span<const std::uint8_t> bytes);

}  // namespace platform::cpu

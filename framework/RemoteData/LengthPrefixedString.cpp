/*
 * Writes and reads a string behind a variable-length byte count, with both directions holding the
 * count to the largest signed 32-bit value.
 */
#include "framework/RemoteData/LengthPrefixedString.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Kelvane::RemoteData {

std::string LengthPrefixedString::Encode(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("a string of " + std::to_string(text.size()) + " bytes is too long to be prefixed");
    std::string out;
    auto count = static_cast<std::uint32_t>(text.size());
    // A length of 300 gives 0xAC (its low seven bits, 44, plus the top bit) and then 0x02.
    while (count >= 0x80) {
        out += static_cast<char>((count & 0x7F) | 0x80);
        count >>= 7;
    }
    out += static_cast<char>(count);
    out.append(text);
    return out;
}

std::string LengthPrefixedString::Decode(std::string_view bytes) {
    std::uint64_t count = 0;
    std::size_t at = 0;
    for (int shift = 0;; shift += 7) {
        // Shifts 0 to 28 allow five groups.
        if (shift > 28) throw std::runtime_error("the string's length is not a valid 7-bit count");
        if (at >= bytes.size()) throw std::runtime_error("the string's length runs past the end of the data");
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        // Five groups can carry 35 bits, so 64 bits keep an oversized count intact for the limit
        // check below.
        count |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (count > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("the string's length is not a valid 7-bit count");
    // Subtracting cannot wrap, because at never exceeds the size.
    if (count > bytes.size() - at)
        throw std::runtime_error("the string's " + std::to_string(count) + " bytes run past the end of the data");
    return std::string(bytes.substr(at, static_cast<std::size_t>(count)));
}

}  // namespace Kelvane::RemoteData

// Standard Base64 (RFC 4648 alphabet, "=" padding), the text form of keys and encrypted strings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::Base::Helpers {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Whitespace between the characters is skipped; nullopt for any other character outside the
    // alphabet, a length that is not a multiple of four, or misplaced padding.
    static std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text);
    // As TryDecode; throws std::invalid_argument for text that is not Base64.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Kelvane::Base::Helpers

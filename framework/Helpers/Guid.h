// A 128-bit globally unique identifier: parsed from any of the usual text forms, written in the
// hyphenated lower-case form, and made fresh (version 4) from the secure random source.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kelvane::Base::Helpers {

class Guid {
public:
    // The sixteen bytes in text order (the first byte is the first two hex digits).
    using Bytes = std::array<std::uint8_t, 16>;

    Guid() = default;
    explicit Guid(const Bytes& bytes) : m_bytes(bytes) {}

    // A random version-4 identifier.
    static Guid NewGuid();
    // Accepts, with surrounding blanks, 32 digits ("N"), 8-4-4-4-12 with hyphens ("D"), the same in
    // braces ("B") or parentheses ("P"), and the hexadecimal-constants form
    // {0x00000000,0x0000,0x0000,{0x00,...}} ("X"). Digits in either case.
    static std::optional<Guid> Parse(std::string_view text);

    // 8-4-4-4-12 lower-case hex digits, 36 characters.
    std::string ToString() const;
    const Bytes& bytes() const { return m_bytes; }
    bool operator==(const Guid&) const = default;

private:
    Bytes m_bytes{};
};

}  // namespace Kelvane::Base::Helpers

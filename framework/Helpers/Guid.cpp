/*
 * Parses, creates and prints 16-byte identifiers. Parse picks a form by the trimmed text's length
 * and brackets, then small readers each take their piece off the front of a shared view, so their
 * order in a condition is the order of the text. A form matches only if the view ends up empty.
 */
#include "framework/Helpers/Guid.h"

#include "platform/crypto/SecureRandom.h"

namespace Kelvane::Base::Helpers {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads `digits` hex digits into consecutive bytes of `out`; false on any other character.
bool ReadHex(std::string_view& s, int digits, std::uint8_t* out) {
    // Checked first so that the indexing below stays in range; `digits` must be even, since the
    // loop takes pairs.
    if (s.size() < static_cast<std::size_t>(digits)) return false;
    for (int i = 0; i < digits; i += 2) {
        const int hi = HexValue(s[i]), lo = HexValue(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    s.remove_prefix(static_cast<std::size_t>(digits));
    return true;
}

// Consumes the text only on a match, so a failed attempt can be followed by another, as with "0x"
// and "0X".
bool Expect(std::string_view& s, std::string_view what) {
    if (!s.starts_with(what)) return false;
    s.remove_prefix(what.size());
    return true;
}

// "0x" then 1 to `maxDigits` hex digits, right-aligned into `size` bytes.
bool ReadConstant(std::string_view& s, int maxDigits, std::uint8_t* out, int size) {
    if (!Expect(s, "0x") && !Expect(s, "0X")) return false;
    std::uint64_t value = 0;
    int count = 0;
    while (!s.empty() && HexValue(s.front()) >= 0 && count < maxDigits) {
        value = value * 16 + static_cast<std::uint64_t>(HexValue(s.front()));
        s.remove_prefix(1);
        ++count;
    }
    // A hex digit still waiting means the constant is too long: with maxDigits 4, "0x12345" is
    // refused instead of being cut to 0x1234.
    if (count == 0 || (!s.empty() && HexValue(s.front()) >= 0)) return false;
    // Fills from the last byte backwards, so short constants get leading zeros: "0x1F" in four
    // bytes becomes 00 00 00 1F.
    for (int i = size - 1; i >= 0; --i, value >>= 8) out[i] = static_cast<std::uint8_t>(value & 0xFF);
    return true;
}

std::optional<Guid> ParseHyphenated(std::string_view s) {
    Guid::Bytes b{};
    if (ReadHex(s, 8, &b[0]) && Expect(s, "-") && ReadHex(s, 4, &b[4]) && Expect(s, "-") && ReadHex(s, 4, &b[6]) &&
        Expect(s, "-") && ReadHex(s, 4, &b[8]) && Expect(s, "-") && ReadHex(s, 12, &b[10]) && s.empty())
        return Guid(b);
    return std::nullopt;
}

std::optional<Guid> ParseConstants(std::string_view s) {
    Guid::Bytes b{};
    if (!(Expect(s, "{") && ReadConstant(s, 8, &b[0], 4) && Expect(s, ",") && ReadConstant(s, 4, &b[4], 2) &&
          Expect(s, ",") && ReadConstant(s, 4, &b[6], 2) && Expect(s, ",{")))
        return std::nullopt;
    // Eight one-byte constants, with a comma after each of the first seven and both closing braces
    // after the last. Blanks inside the form are not accepted.
    for (int i = 0; i < 8; ++i)
        if (!ReadConstant(s, 2, &b[8 + i], 1) || !Expect(s, i < 7 ? "," : "}}")) return std::nullopt;
    if (!s.empty()) return std::nullopt;
    return Guid(b);
}

}  // namespace

Guid Guid::NewGuid() {
    Bytes b;
    crypto::SecureRandom::Fill(b.data(), b.size());
    // Only the top four bits change here and the top two in the next line, for example 0xAB to
    // 0x4B and 0xFF to 0xBF; the other 122 bits stay random.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4: random
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // the standard variant
    return Guid(b);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.size() == 32) {
        Bytes b{};
        if (ReadHex(s, 32, b.data())) return Guid(b);
        return std::nullopt;
    }
    if (s.size() == 36) return ParseHyphenated(s);
    // Both ends must be of the same kind, so "{...)" is refused.
    if (s.size() == 38 && ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')')))
        return ParseHyphenated(s.substr(1, 36));
    // This form varies in length, but its shortest text has 47 characters, so the length tests
    // above cannot claim it.
    if (s.starts_with("{0")) return ParseConstants(s);
    return std::nullopt;
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        // These byte positions follow 8, 12, 16 and 20 digits, the group ends of 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kDigits[m_bytes[i] >> 4];
        out += kDigits[m_bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace Kelvane::Base::Helpers

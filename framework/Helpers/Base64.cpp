/*
 * Converts between bytes and Base64 text by regrouping bits, three bytes to four characters and
 * back. Decoding strips whitespace, sets the closing padding aside and looks up the remaining
 * characters in a reverse table built at compile time; Decode only adds the exception.
 */
#include "framework/Helpers/Base64.h"

#include <array>
#include <stdexcept>

namespace Kelvane::Base::Helpers {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> BuildReverse() {
    std::array<std::int8_t, 256> r{};
    // -1 marks a character outside the alphabet, since 0 is the value of 'A'.
    r.fill(-1);
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return r;
}
constexpr auto kReverse = BuildReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits. The single byte 0x41 gives v = 0x410000, whose top two
        // six-bit groups are both 16, so the text is "QQ==".
        const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::TryDecode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) compact += c;
    if (compact.size() % 4 != 0) return std::nullopt;
    // At most two '=' are set aside; another one, or one further in, meets -1 in the table and
    // fails the decoding.
    std::size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    std::vector<std::uint8_t> out;
    out.reserve(compact.size() / 4 * 3);
    const std::size_t dataChars = compact.size() - padding;
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const std::int8_t v = kReverse[static_cast<unsigned char>(compact[i])];
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
            // Drops the bits already written, so acc never holds more than 12 bits. "QQ==" leaves
            // four bits at the end, which are discarded.
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    auto bytes = TryDecode(text);
    if (!bytes)
        throw std::invalid_argument(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
            "characters, or an illegal character among the padding characters.");
    return std::move(*bytes);
}

}  // namespace Kelvane::Base::Helpers

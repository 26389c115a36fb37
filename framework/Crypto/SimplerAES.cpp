/*
 * Encrypts and decrypts text or bytes with one key and vector fixed at construction. The default
 * constructor parses both from hexadecimal build settings, so the settings must be in place before
 * it runs. The text overloads wrap the byte overloads: encryption runs before the Base64 encoding,
 * and decoding before the decryption.
 */
#include "framework/Crypto/SimplerAES.h"

#include <stdexcept>

#include "framework/Helpers/Base64.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/crypto/Aes256Cbc.h"

namespace Kelvane::Crypto {

using Kelvane::Base::Helpers::Base64;

namespace {

// Returns -1 for a character that is not a hex digit, so the caller can tell it from a real zero.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <std::size_t N>
std::array<std::uint8_t, N> BytesFromSetting(const char* key) {
    const auto fail = [key] {
        return std::runtime_error(std::string("SimplerAES needs the build setting \"") + key + "\" as " +
                                  std::to_string(2 * N) + " hexadecimal digits");
    };
    const auto& settings = Kelvane::Base::Runtime::KelvaneManager::Settings();
    const auto it = settings.find(key);
    // The exact length check keeps the index 2 * i + 1 in range below; the 32-byte key needs 64
    // digits.
    if (it == settings.end() || it->second.size() != 2 * N) throw fail();
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const int hi = HexDigit(it->second[2 * i]), lo = HexDigit(it->second[2 * i + 1]);
        if (hi < 0 || lo < 0) throw fail();
        // The first digit of a pair is the high half: "7f" gives 7 * 16 + 15 = 127.
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return out;
}

}  // namespace

SimplerAES::SimplerAES() : key(BytesFromSetting<32>(KeySetting)), vector(BytesFromSetting<16>(VectorSetting)) {}

SimplerAES::SimplerAES(const Key& key_, const Vector& vector_) : key(key_), vector(vector_) {}

std::vector<std::uint8_t> SimplerAES::Encrypt(std::span<const std::uint8_t> bytes) const {
    return crypto::Aes256Cbc::Encrypt(key, vector, bytes);
}

std::vector<std::uint8_t> SimplerAES::Decrypt(std::span<const std::uint8_t> bytes) const {
    return crypto::Aes256Cbc::Decrypt(key, vector, bytes);
}

std::string SimplerAES::Encrypt(std::string_view text) const {
    return Base64::Encode(Encrypt(std::span{reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

std::string SimplerAES::Decrypt(std::string_view text) const {
    // The decoded bytes live until the end of this statement, long enough for the call; a span
    // kept in its own variable would outlive them.
    const std::vector<std::uint8_t> plain = Decrypt(std::span<const std::uint8_t>(Base64::Decode(text)));
    return {plain.begin(), plain.end()};
}

}  // namespace Kelvane::Crypto

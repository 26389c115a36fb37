// Fixed-key AES-256-CBC (PKCS#7) for short strings, such as associated identifiers kept by the
// social-player registry. Every message uses the same key and vector, so equal texts give equal
// cipher texts: this hides text from casual reading, it is not a secure channel.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::Crypto {

class SimplerAES {
public:
    // Build settings holding the key (64 hex digits) and the vector (32 hex digits).
    static constexpr const char* KeySetting = "simpleraes.key";
    static constexpr const char* VectorSetting = "simpleraes.iv";

    using Key = std::array<std::uint8_t, 32>;
    using Vector = std::array<std::uint8_t, 16>;

    // Key and vector from the build settings; throws std::runtime_error when a setting is missing
    // or malformed.
    SimplerAES();
    SimplerAES(const Key& key, const Vector& vector);

    // Base64 text of the encrypted UTF-8 bytes.
    std::string Encrypt(std::string_view text) const;
    // Base64-decodes and decrypts; std::invalid_argument for text that is not Base64,
    // crypto::CryptographicError for cipher text that does not decrypt.
    std::string Decrypt(std::string_view text) const;
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes) const;
    std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> bytes) const;

private:
    Key key;
    Vector vector;
};

}  // namespace Kelvane::Crypto

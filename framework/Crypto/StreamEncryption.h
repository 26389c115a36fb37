// The framework's encrypted stream format: 16 random non-zero bytes of initialisation vector in
// the clear, then the payload under AES-256-CBC with PKCS#7 padding. No header, no length, no
// authentication: a wrong key shows only as bad padding (or, rarely, as garbage).
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "platform/crypto/DecryptingStream.h"
#include "platform/crypto/EncryptingStream.h"

namespace Kelvane::Crypto {

class StreamEncryption {
public:
    static constexpr std::size_t IvSize = 16;

    // Writes a fresh vector to `outputStream` and returns the encrypting stream over it; its Close
    // writes the final padded block. The key has 32 bytes.
    static std::unique_ptr<crypto::EncryptingStream> CreateEncryptionStream(std::span<const std::uint8_t> key,
                                                                            std::ostream& outputStream);
    // Reads the 16-byte vector from `inputStream` (EndOfStreamError when it ends first) and returns
    // the decrypting stream over the rest.
    static std::unique_ptr<crypto::DecryptingStream> CreateDecryptionStream(std::span<const std::uint8_t> key,
                                                                            std::istream& inputStream);
    // The UTF-8 bytes of `text`.
    static void Write(std::ostream& stream, std::string_view text);

    // The same format for bytes already in memory.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain);
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
};

}  // namespace Kelvane::Crypto

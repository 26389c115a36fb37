/*
 * Puts a fresh random vector in front of each encrypted payload and takes it off again before
 * decrypting. The stream pair and the in-memory pair share that layout, so data written by one can
 * be read by the other. The vector is not secret and needs no separate storage; the caller
 * supplies only the key.
 */
#include "framework/Crypto/StreamEncryption.h"

#include <array>
#include <string>

#include "framework/Crypto/EndOfStreamError.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/SecureRandom.h"

namespace Kelvane::Crypto {
namespace {

using Iv = std::array<std::uint8_t, StreamEncryption::IvSize>;

Iv FreshIv() {
    Iv iv;
    crypto::SecureRandom::FillNonZero(iv.data(), iv.size());
    return iv;
}

[[noreturn]] void ThrowShortIv(std::size_t read) {
    throw EndOfStreamError("Failed to read IV from stream (" + std::to_string(read) + " of " +
                           std::to_string(StreamEncryption::IvSize) + " bytes read).");
}

}  // namespace

std::unique_ptr<crypto::EncryptingStream> StreamEncryption::CreateEncryptionStream(std::span<const std::uint8_t> key,
                                                                                   std::ostream& outputStream) {
    // The vector must reach the output before any cipher text, because the reader takes the first
    // 16 bytes as the vector.
    const Iv iv = FreshIv();
    outputStream.write(reinterpret_cast<const char*>(iv.data()), static_cast<std::streamsize>(iv.size()));
    return std::make_unique<crypto::EncryptingStream>(outputStream, key, iv);
}

std::unique_ptr<crypto::DecryptingStream> StreamEncryption::CreateDecryptionStream(std::span<const std::uint8_t> key,
                                                                                   std::istream& inputStream) {
    Iv iv{};
    inputStream.read(reinterpret_cast<char*>(iv.data()), static_cast<std::streamsize>(iv.size()));
    // gcount still tells how many bytes arrived when the read hits the end, so a 10-byte stream
    // reports "10 of 16".
    const auto read = static_cast<std::size_t>(inputStream.gcount());
    if (read < iv.size()) ThrowShortIv(read);
    return std::make_unique<crypto::DecryptingStream>(inputStream, key, iv);
}

void StreamEncryption::Write(std::ostream& stream, std::string_view text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<std::uint8_t> StreamEncryption::Encrypt(std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> plain) {
    const Iv iv = FreshIv();
    crypto::Aes256Cbc cipher(crypto::Aes256Cbc::Direction::Encrypt, key, iv);
    // The output starts as the vector, and Update and Final append the cipher text after it.
    std::vector<std::uint8_t> out(iv.begin(), iv.end());
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 plain bytes become 16 + 32 =
    // 48, within the 52 reserved.
    out.reserve(iv.size() + plain.size() + crypto::Aes256Cbc::BlockSize);
    cipher.Update(plain, out);
    cipher.Final(out);
    return out;
}

std::vector<std::uint8_t> StreamEncryption::Decrypt(std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> data) {
    // Checked first because taking 16 bytes from a shorter span is undefined behaviour.
    if (data.size() < IvSize) ThrowShortIv(data.size());
    return crypto::Aes256Cbc::Decrypt(key, data.first(IvSize), data.subspan(IvSize));
}

}  // namespace Kelvane::Crypto

// AES-256 in CBC mode with PKCS#7 padding, fed in parts: Update as often as needed, then Final
// once. One object is one message in one direction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace crypto {

class Aes256Cbc {
public:
    enum class Direction { Encrypt, Decrypt };
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    // Throws CryptographicError unless the key has 32 bytes and the vector 16.
    Aes256Cbc(Direction direction, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);
    ~Aes256Cbc();
    Aes256Cbc(const Aes256Cbc&) = delete;
    Aes256Cbc& operator=(const Aes256Cbc&) = delete;

    // Appends the output of `input` to `output` (at most input.size() + BlockSize bytes).
    void Update(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output);
    // Writes the output of `input` to `output`, which must hold input.size() + BlockSize bytes;
    // returns the number of bytes written.
    std::size_t Update(std::span<const std::uint8_t> input, std::uint8_t* output);
    // Appends the last block: the padding when encrypting; when decrypting, checks and strips the
    // padding (a wrong key or damaged data fails here with CryptographicError).
    void Final(std::vector<std::uint8_t>& output);

    // A whole message at once.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> plain);
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> cipher);

private:
    void* m_context;
    Direction m_direction;
    std::size_t m_inputSize = 0;
    bool m_finished = false;
};

}  // namespace crypto

// An input stream that reads AES-256-CBC (PKCS#7) cipher text from another stream and yields the
// plain text. A wrong key or damaged data throws CryptographicError out of the read that reaches
// the end of the cipher text (the stream's exception mask includes badbit).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <span>
#include <streambuf>
#include <vector>

#include "platform/crypto/Aes256Cbc.h"

namespace crypto {

class DecryptingStream : public std::istream {
public:
    DecryptingStream(std::istream& source, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::istream& source, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);

    protected:
        int_type underflow() override;
        // Large reads are decrypted straight into the caller's buffer.
        std::streamsize xsgetn(char* s, std::streamsize count) override;

    private:
        // Reads the next chunk of cipher text and decrypts it into `out` (room for Chunk + 16
        // bytes); returns the bytes written. At the end of the input the last block goes to m_last.
        std::size_t DecryptNext(std::uint8_t* out);
        void Expose(std::vector<std::uint8_t>& bytes);

        static constexpr std::size_t Chunk = 16 * 1024;
        std::istream& m_source;
        Aes256Cbc m_cipher;
        std::array<char, Chunk> m_in{};
        std::vector<std::uint8_t> m_plain;
        std::vector<std::uint8_t> m_last;
        bool m_finished = false;
        bool m_lastServed = false;
    };

    Buffer m_buffer;
};

}  // namespace crypto

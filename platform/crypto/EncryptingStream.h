// An output stream that encrypts everything written to it with AES-256-CBC (PKCS#7) and passes the
// cipher text on to another stream. Close writes the padded last block; nothing is authenticated.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <streambuf>
#include <vector>

#include "platform/crypto/Aes256Cbc.h"

namespace crypto {

class EncryptingStream : public std::ostream {
public:
    EncryptingStream(std::ostream& sink, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);
    // Closes when Close was not called; an error is then lost, so call Close.
    ~EncryptingStream() override;

    // Encrypts what is pending, writes the last block and flushes the sink. Throws
    // std::ios_base::failure when the sink refused bytes. Later calls do nothing.
    void Close();

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::ostream& sink, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);
        bool Finish();

    protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* data, std::streamsize count) override;
        int sync() override;

    private:
        bool Encrypt(std::span<const std::uint8_t> plain);
        bool Drain();

        static constexpr std::size_t Chunk = 16 * 1024;
        std::ostream& m_sink;
        Aes256Cbc m_cipher;
        std::array<char, Chunk> m_plain{};
        std::vector<std::uint8_t> m_out;
        bool m_finished = false;
    };

    Buffer m_buffer;
    bool m_closed = false;
};

}  // namespace crypto

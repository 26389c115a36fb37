/*
 * Decrypts a source stream on demand through a stream buffer. Reads arrive in underflow or xsgetn,
 * both of which pull cipher text through DecryptNext in chunks; small reads are served from
 * m_plain, large ones bypass it. When the source runs dry, the cipher's final bytes land in m_last
 * and are served once, after everything else.
 */
#include "platform/crypto/DecryptingStream.h"

#include <algorithm>

namespace crypto {

DecryptingStream::Buffer::Buffer(std::istream& source, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv)
    : m_source(source), m_cipher(Aes256Cbc::Direction::Decrypt, key, iv) {}

std::size_t DecryptingStream::Buffer::DecryptNext(std::uint8_t* out) {
    m_source.read(m_in.data(), static_cast<std::streamsize>(m_in.size()));
    const auto got = static_cast<std::size_t>(m_source.gcount());
    const std::size_t written = m_cipher.Update({reinterpret_cast<const std::uint8_t*>(m_in.data()), got}, out);
    // A short read marks the end. Cipher text of exactly 16384 bytes fills the first read, so a
    // second one, getting 0 bytes, triggers Final.
    if (got < m_in.size()) {
        // Set before Final, so that after a padding error no later read touches the finished
        // cipher.
        m_finished = true;
        m_cipher.Final(m_last);
    }
    return written;
}

void DecryptingStream::Buffer::Expose(std::vector<std::uint8_t>& bytes) {
    char* begin = reinterpret_cast<char*>(bytes.data());
    // The get area points into the vector, which may be resized only once all its bytes are read.
    setg(begin, begin, begin + bytes.size());
}

DecryptingStream::Buffer::int_type DecryptingStream::Buffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // The cipher holds back the last block until it knows the input has ended, so a read can
    // yield nothing while input remains: keep reading until output appears or the input ends.
    while (!m_finished) {
        m_plain.resize(Chunk + Aes256Cbc::BlockSize);
        m_plain.resize(DecryptNext(m_plain.data()));
        if (!m_plain.empty()) {
            Expose(m_plain);
            return traits_type::to_int_type(*gptr());
        }
    }
    if (!m_lastServed) {
        m_lastServed = true;
        if (!m_last.empty()) {
            Expose(m_last);
            return traits_type::to_int_type(*gptr());
        }
    }
    return traits_type::eof();
}

std::streamsize DecryptingStream::Buffer::xsgetn(char* s, std::streamsize count) {
    std::streamsize copied = 0;
    while (copied < count) {
        if (gptr() < egptr()) {
            const std::streamsize n = std::min<std::streamsize>(egptr() - gptr(), count - copied);
            std::copy(gptr(), gptr() + n, s + copied);
            gbump(static_cast<int>(n));
            copied += n;
        } else if (!m_finished && count - copied >= static_cast<std::streamsize>(Chunk + Aes256Cbc::BlockSize)) {
            // With 20000 bytes wanted, the first chunk can write 16368 here, as the cipher holds
            // one block back; the remaining 3632 are below 16400 and go through underflow.
            copied += static_cast<std::streamsize>(DecryptNext(reinterpret_cast<std::uint8_t*>(s + copied)));
        } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
            break;
        }
    }
    return copied;
}

DecryptingStream::DecryptingStream(std::istream& source, std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv)
    : std::istream(nullptr), m_buffer(source, key, iv) {
    // The base is built before m_buffer, hence the null buffer at first, which sets badbit.
    // Attaching the real one clears it, so the mask below must come second or it would throw at
    // once.
    rdbuf(&m_buffer);
    exceptions(std::ios_base::badbit);
}

}  // namespace crypto

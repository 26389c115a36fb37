#include "platform/crypto/DecryptingStream.h"

namespace crypto {

DecryptingStream::Buffer::Buffer(std::istream& source, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv)
    : m_source(source), m_cipher(Aes256Cbc::Direction::Decrypt, key, iv) {
    m_plain.reserve(Chunk + Aes256Cbc::BlockSize);
}

DecryptingStream::Buffer::int_type DecryptingStream::Buffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    m_plain.clear();
    // The cipher holds back the last block until it knows the input has ended, so a read can
    // yield nothing while input remains: keep reading until output appears or the input ends.
    while (m_plain.empty() && !m_finished) {
        m_source.read(m_in.data(), static_cast<std::streamsize>(m_in.size()));
        const auto got = static_cast<std::size_t>(m_source.gcount());
        m_cipher.Update({reinterpret_cast<const std::uint8_t*>(m_in.data()), got}, m_plain);
        if (got < m_in.size()) {
            m_finished = true;
            m_cipher.Final(m_plain);
        }
    }
    if (m_plain.empty()) return traits_type::eof();
    char* begin = reinterpret_cast<char*>(m_plain.data());
    setg(begin, begin, begin + m_plain.size());
    return traits_type::to_int_type(*gptr());
}

DecryptingStream::DecryptingStream(std::istream& source, std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv)
    : std::istream(nullptr), m_buffer(source, key, iv) {
    rdbuf(&m_buffer);
    exceptions(std::ios_base::badbit);
}

}  // namespace crypto

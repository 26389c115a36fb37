/*
 * Encrypts what is written to it and forwards the cipher text to a sink stream. Small writes
 * gather in m_plain, the put area; Drain empties that through Encrypt, which runs the cipher in
 * chunks and writes each result out. Close calls Finish, which drains, adds the padded last block
 * and flushes. The sink is held by reference and must outlive this object, because the destructor
 * may still write to it.
 */
#include "platform/crypto/EncryptingStream.h"

#include <cstring>

namespace crypto {

EncryptingStream::Buffer::Buffer(std::ostream& sink, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv)
    : m_sink(sink), m_cipher(Aes256Cbc::Direction::Encrypt, key, iv) {
    // Encrypt hands over at most Chunk bytes at a time, so this is the most room Update can need.
    m_out.resize(Chunk + Aes256Cbc::BlockSize);
    setp(m_plain.data(), m_plain.data() + m_plain.size());
}

bool EncryptingStream::Buffer::Encrypt(std::span<const std::uint8_t> plain) {
    while (!plain.empty()) {
        const auto part = plain.subspan(0, std::min(plain.size(), Chunk));
        const std::size_t n = m_cipher.Update(part, m_out.data());
        if (!m_sink.write(reinterpret_cast<const char*>(m_out.data()), static_cast<std::streamsize>(n))) return false;
        plain = plain.subspan(part.size());
    }
    return true;
}

bool EncryptingStream::Buffer::Drain() {
    // The count must be taken before setp, which moves pptr back to the start; the bytes
    // themselves stay in place for Encrypt.
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    setp(m_plain.data(), m_plain.data() + m_plain.size());
    return Encrypt({reinterpret_cast<const std::uint8_t*>(m_plain.data()), pending});
}

EncryptingStream::Buffer::int_type EncryptingStream::Buffer::overflow(int_type ch) {
    if (m_finished || !Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    // Drain has just emptied the put area, so there is room for this character.
    pbump(1);
    return ch;
}

std::streamsize EncryptingStream::Buffer::xsputn(const char* data, std::streamsize count) {
    if (m_finished || count <= 0) return 0;
    const auto size = static_cast<std::size_t>(count);
    // Small writes collect in the buffer; large ones go straight through the cipher.
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, size);
        pbump(static_cast<int>(size));
        return count;
    }
    // Pending bytes go first to keep the order: with 10000 of 16384 bytes waiting, a write of 8000
    // exceeds the 6384 left, so the 10000 are drained and then the 8000 encrypted directly.
    if (!Drain() || !Encrypt({reinterpret_cast<const std::uint8_t*>(data), size})) return 0;
    return count;
}

int EncryptingStream::Buffer::sync() {
    if (m_finished) return 0;
    // Flushing sends whole blocks only; a partial block stays in the cipher until Finish.
    return Drain() && m_sink.flush() ? 0 : -1;
}

bool EncryptingStream::Buffer::Finish() {
    if (m_finished) return true;
    const bool drained = Drain();
    m_finished = true;
    std::vector<std::uint8_t> last;
    m_cipher.Final(last);
    return drained &&
           m_sink.write(reinterpret_cast<const char*>(last.data()), static_cast<std::streamsize>(last.size())) &&
           m_sink.flush();
}

EncryptingStream::EncryptingStream(std::ostream& sink, std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv)
    : std::ostream(nullptr), m_buffer(sink, key, iv) {
    rdbuf(&m_buffer);
}

EncryptingStream::~EncryptingStream() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; callers that care call Close themselves.
    }
}

void EncryptingStream::Close() {
    if (m_closed) return;
    // Set before the work, so the destructor does not try again after a failed Close.
    m_closed = true;
    if (!good() || !m_buffer.Finish()) {
        setstate(std::ios_base::badbit);
        throw std::ios_base::failure("The encrypted stream could not be written.");
    }
}

}  // namespace crypto

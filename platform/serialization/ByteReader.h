// Reads little-endian integers, raw bytes and 7-bit length-prefixed strings from a byte span,
// refusing any read past the end. Every length is checked against the bytes left before use.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/serialization/SerializationException.h"

namespace serialization {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    std::size_t Remaining() const { return static_cast<std::size_t>(m_end - m_at); }

    std::uint8_t U8() {
        Need(1);
        return *m_at++;
    }
    std::int32_t I32() {
        std::int32_t n;
        Copy(&n, 4);
        return n;
    }
    void Copy(void* out, std::size_t size) {
        Need(size);
        if (size != 0) std::memcpy(out, m_at, size);
        m_at += size;
    }
    const std::uint8_t* Take(std::size_t size) {
        Need(size);
        const std::uint8_t* at = m_at;
        m_at += size;
        return at;
    }
    // A count that must be non-negative and, at `minBytesEach` bytes per item, fit in what is left.
    std::uint32_t Count(std::int32_t n, std::size_t minBytesEach) const {
        if (n < 0) throw SerializationException("a negative length or count");
        if (static_cast<std::uint64_t>(n) * minBytesEach > Remaining()) {
            throw SerializationException("a length or count larger than the stream");
        }
        return static_cast<std::uint32_t>(n);
    }
    std::string String() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw SerializationException("a string length of more than five bytes");
            const std::uint8_t b = U8();
            if (shift == 28 && b > 0x07) throw SerializationException("a string length out of range");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        const std::uint8_t* at = Take(length);
        return std::string(reinterpret_cast<const char*>(at), length);
    }

private:
    void Need(std::size_t size) const {
        if (size > Remaining()) throw SerializationException("the stream ends too early");
    }

    const std::uint8_t* m_at;
    const std::uint8_t* m_end;
};

}  // namespace serialization

// Appends little-endian integers, raw bytes and 7-bit length-prefixed UTF-8 strings to a byte
// vector. The serialiser's only output primitive; it grows the vector and never fails otherwise.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace serialization {

static_assert(std::endian::native == std::endian::little, "the stream layout is copied as host bytes");

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void U8(std::uint8_t b) { m_out.push_back(b); }
    void I32(std::int32_t n) { Raw(&n, 4); }
    void Raw(const void* data, std::size_t size) {
        if (size == 0) return;
        const std::size_t at = m_out.size();
        m_out.resize(at + size);
        std::memcpy(m_out.data() + at, data, size);
    }
    // The length in 7-bit groups, low group first, then the bytes.
    void String(std::string_view text) {
        auto n = static_cast<std::uint32_t>(text.size());
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        Raw(text.data(), text.size());
    }

private:
    std::vector<std::uint8_t>& m_out;
};

}  // namespace serialization

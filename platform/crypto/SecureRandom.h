// Bytes from the operating system's cryptographically secure random source.
#pragma once

#include <cstddef>
#include <cstdint>

namespace crypto {

class SecureRandom {
public:
    // Fills `size` bytes; throws CryptographicError when the source cannot deliver.
    static void Fill(std::uint8_t* data, std::size_t size);
    // Like Fill, but every byte is non-zero (zeros are drawn again).
    static void FillNonZero(std::uint8_t* data, std::size_t size);
};

}  // namespace crypto

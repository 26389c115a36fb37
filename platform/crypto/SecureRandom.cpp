/*
 * Fills buffers from OpenSSL's random generator, splitting requests above INT_MAX because
 * RAND_bytes takes an int length.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

#include "platform/crypto/CryptographicError.h"

namespace crypto {

void SecureRandom::Fill(std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
        if (RAND_bytes(data, chunk) != 1) throw CryptographicError("The secure random source failed.");
        data += chunk;
        size -= static_cast<std::size_t>(chunk);
    }
}

void SecureRandom::FillNonZero(std::uint8_t* data, std::size_t size) {
    Fill(data, size);
    // Redrawing just the zero bytes keeps the values 1 to 255 equally likely, which replacing zero
    // with a fixed value would not.
    for (std::size_t i = 0; i < size; ++i)
        while (data[i] == 0) Fill(&data[i], 1);
}

}  // namespace crypto

/*
 * Wraps one OpenSSL cipher context per message and turns bytes into AES-256-CBC output piece by
 * piece. The constructor binds direction, key and vector to the context, the Update overloads push
 * input through it, and Final closes the message, after which further calls throw. CBC chains each
 * block to the one before, so parts must arrive in message order. The static Encrypt and Decrypt
 * run this sequence on a local object.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <climits>

#include "platform/crypto/CryptographicError.h"

namespace crypto {
namespace {

EVP_CIPHER_CTX* Ctx(void* p) { return static_cast<EVP_CIPHER_CTX*>(p); }

}  // namespace

Aes256Cbc::Aes256Cbc(Direction direction, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv)
    : m_direction(direction) {
    if (key.size() != KeySize) throw CryptographicError("Specified key is not a valid size for this algorithm.");
    if (iv.size() != BlockSize)
        throw CryptographicError(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) throw CryptographicError("The cipher could not be set up.");
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1) {
        // The destructor does not run when a constructor throws, so the context has to be freed
        // here.
        EVP_CIPHER_CTX_free(ctx);
        throw CryptographicError("The cipher could not be set up.");
    }
    m_context = ctx;
}

Aes256Cbc::~Aes256Cbc() { EVP_CIPHER_CTX_free(Ctx(m_context)); }

std::size_t Aes256Cbc::Update(std::span<const std::uint8_t> input, std::uint8_t* output) {
    if (m_finished) throw CryptographicError("The cipher has already been finished.");
    std::size_t written = 0;
    while (!input.empty()) {
        // OpenSSL takes an int length; stopping at half of INT_MAX also leaves room for an output
        // count up to one block above the input.
        const int chunk = input.size() > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(input.size());
        int out = 0;
        if (EVP_CipherUpdate(Ctx(m_context), output + written, &out, input.data(), chunk) != 1)
            throw CryptographicError("The data could not be processed by the cipher.");
        written += static_cast<std::size_t>(out);
        m_inputSize += static_cast<std::size_t>(chunk);
        input = input.subspan(static_cast<std::size_t>(chunk));
    }
    return written;
}

void Aes256Cbc::Update(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output) {
    const std::size_t start = output.size();
    // Grows to the worst case, then shrinks to what was written: 20 bytes encrypted into an empty
    // vector give size 36, then 16, with 4 bytes waiting in the context. The input must not point
    // into this vector, since growing may move its storage.
    output.resize(start + input.size() + BlockSize);
    output.resize(start + Update(input, output.data() + start));
}

void Aes256Cbc::Final(std::vector<std::uint8_t>& output) {
    if (m_finished) throw CryptographicError("The cipher has already been finished.");
    // Set before the checks, so a Final that throws cannot be repeated.
    m_finished = true;
    // Tested apart from the padding so that truncated cipher text gets its own message.
    if (m_direction == Direction::Decrypt && m_inputSize % BlockSize != 0)
        throw CryptographicError("The input data is not a complete block.");
    const std::size_t start = output.size();
    output.resize(start + BlockSize);
    int out = 0;
    if (EVP_CipherFinal_ex(Ctx(m_context), output.data() + start, &out) != 1) {
        output.resize(start);
        throw CryptographicError("Padding is invalid and cannot be removed.");
    }
    output.resize(start + static_cast<std::size_t>(out));
}

std::vector<std::uint8_t> Aes256Cbc::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> plain) {
    Aes256Cbc cipher(Direction::Encrypt, key, iv);
    std::vector<std::uint8_t> out;
    out.reserve(plain.size() + BlockSize);
    cipher.Update(plain, out);
    cipher.Final(out);
    return out;
}

std::vector<std::uint8_t> Aes256Cbc::Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> cipherText) {
    Aes256Cbc cipher(Direction::Decrypt, key, iv);
    std::vector<std::uint8_t> out;
    out.reserve(cipherText.size() + BlockSize);
    cipher.Update(cipherText, out);
    cipher.Final(out);
    return out;
}

}  // namespace crypto

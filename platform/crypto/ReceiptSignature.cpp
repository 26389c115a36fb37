/*
 * Makes Ed25519 keys, signs texts and verifies signatures through OpenSSL. Keys travel as PEM text
 * and are parsed by ReadKey on each call, which turns away other key types; signatures travel as
 * Base64 through EncodeBase64 and DecodeSignature. Signing reports trouble by throwing, while
 * verifying answers false. No state is kept between calls.
 */
#include "platform/crypto/ReceiptSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <vector>

#include "platform/crypto/CryptographicError.h"

namespace crypto {
namespace {

constexpr std::size_t kSignatureSize = 64;

// Lets unique_ptr release OpenSSL objects, so every early return and throw below frees them.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;

KeyPtr ReadKey(std::string_view pem, bool isPrivate) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    if (!bio) return nullptr;
    KeyPtr key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                         : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // PEM text can hold other kinds of key, such as RSA, which would parse without error; the type
    // check rejects them here for all callers.
    if (key && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

std::string WritePem(EVP_PKEY* key, bool isPrivate) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    const int written = isPrivate ? PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr)
                                  : PEM_write_bio_PUBKEY(bio.get(), key);
    if (!bio || written != 1) throw CryptographicError("The Ed25519 key could not be written.");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The memory belongs to the BIO, so it is copied before the BIO is freed on return.
    return std::string(data, static_cast<std::size_t>(size));
}

std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
    // Base64 turns each started group of 3 bytes into 4 characters: 64 bytes make 22 groups, so 88
    // characters. EVP_EncodeBlock also writes a terminating zero, which falls on the string's own
    // terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Strict: only the signature's own 88 characters, two of them padding.
bool DecodeSignature(std::string_view text, std::vector<unsigned char>& out) {
    if (text.size() != 88 || text.substr(86) != "==") return false;
    // EVP_DecodeBlock counts padding as output: 88 characters give 22 times 3, or 66 bytes. The
    // two that stand for the padding are cut off afterwards, leaving the 64 of the signature.
    out.assign(66, 0);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), 88);
    if (n != 66) return false;
    out.resize(kSignatureSize);
    return true;
}

}  // namespace

Ed25519KeyPair ReceiptSignature::GenerateKeyPair() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) throw CryptographicError("An Ed25519 key pair could not be made.");
    return {WritePem(key.get(), true), WritePem(key.get(), false)};
}

std::string ReceiptSignature::Sign(std::string_view privatePem, std::string_view message) {
    const KeyPtr key = ReadKey(privatePem, true);
    if (!key) throw CryptographicError("The signing key is not an Ed25519 private key.");
    ContextPtr ctx(EVP_MD_CTX_new());
    std::vector<unsigned char> signature(kSignatureSize);
    std::size_t size = signature.size();
    // Ed25519 does its own hashing, so the digest argument must stay null, and the whole message
    // has to go in with one call.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), signature.data(), &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1)
        throw CryptographicError("The text could not be signed.");
    signature.resize(size);
    return EncodeBase64(signature);
}

bool ReceiptSignature::Verify(std::string_view publicPem, std::string_view message, std::string_view signature) {
    std::vector<unsigned char> bytes;
    // The signature's form is checked before the key is parsed, so malformed text is turned down
    // early.
    if (!DecodeSignature(signature, bytes)) return false;
    const KeyPtr key = ReadKey(publicPem, false);
    if (!key) return false;
    ContextPtr ctx(EVP_MD_CTX_new());
    // OpenSSL may answer 0 or a negative number for failure, so both results are compared with 1
    // rather than taken as true.
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), bytes.data(), bytes.size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

bool ReceiptSignature::IsPublicKey(std::string_view publicPem) { return ReadKey(publicPem, false) != nullptr; }

}  // namespace crypto

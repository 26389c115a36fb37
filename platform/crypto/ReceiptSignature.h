// Ed25519 signatures over the exact bytes of a text, carried as Base64, with keys as PEM text: what
// a store signs its receipts with and what the game checks them against.
#pragma once

#include <string>
#include <string_view>

namespace crypto {

struct Ed25519KeyPair {
    std::string privatePem;  // PKCS#8
    std::string publicPem;   // SubjectPublicKeyInfo
};

class ReceiptSignature {
public:
    static Ed25519KeyPair GenerateKeyPair();
    // The signature (Base64) of `message`; throws CryptographicError for a key that is not an Ed25519
    // private key.
    static std::string Sign(std::string_view privatePem, std::string_view message);
    // True only when `signature` is well-formed Base64 of an Ed25519 signature of exactly `message`
    // under `publicPem`; any fault (bad key, bad Base64, wrong length) answers false.
    static bool Verify(std::string_view publicPem, std::string_view message, std::string_view signature);
    // Whether the text is an Ed25519 public key.
    static bool IsPublicKey(std::string_view publicPem);
};

}  // namespace crypto

#include <gtest/gtest.h>

#include "platform/crypto/CryptographicError.h"
#include "platform/crypto/ReceiptSignature.h"

namespace {

using crypto::ReceiptSignature;

TEST(ReceiptSignatureTest, ASignatureChecksOutOnlyForTheExactTextUnderTheSigningKey) {
    const auto keys = ReceiptSignature::GenerateKeyPair();
    const auto other = ReceiptSignature::GenerateKeyPair();
    const std::string receipt = R"({"store":"GooglePlay","transaction":"GPA.1","product":"kvr_noads"})";
    const std::string signature = ReceiptSignature::Sign(keys.privatePem, receipt);
    ASSERT_EQ(signature.size(), 88u);
    EXPECT_TRUE(ReceiptSignature::Verify(keys.publicPem, receipt, signature));

    std::string flipped = signature;
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string key, text, signature;
    };
    const Case cases[] = {
        {"another key", other.publicPem, receipt, signature},
        {"a changed text", keys.publicPem, receipt + " ", signature},
        {"a changed signature", keys.publicPem, receipt, flipped},
        {"a cut signature", keys.publicPem, receipt, signature.substr(0, 84)},
        {"not Base64", keys.publicPem, receipt, std::string(86, '*') + "=="},
        {"no signature", keys.publicPem, receipt, ""},
        {"a private key given as the public one", keys.privatePem, receipt, signature},
        {"no key", "", receipt, signature},
    };
    for (const Case& c : cases) EXPECT_FALSE(ReceiptSignature::Verify(c.key, c.text, c.signature)) << c.name;
}

TEST(ReceiptSignatureTest, SigningNeedsAnEd25519PrivateKey) {
    const auto keys = ReceiptSignature::GenerateKeyPair();
    EXPECT_THROW(ReceiptSignature::Sign(keys.publicPem, "text"), crypto::CryptographicError);
    EXPECT_THROW(ReceiptSignature::Sign("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", "text"),
                 crypto::CryptographicError);
    EXPECT_TRUE(ReceiptSignature::IsPublicKey(keys.publicPem));
    EXPECT_FALSE(ReceiptSignature::IsPublicKey(keys.privatePem));
}

}  // namespace

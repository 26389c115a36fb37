#include "platform/crypto/Aes256Cbc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/crypto/CryptographicError.h"
#include "platform/crypto/DecryptingStream.h"
#include "platform/crypto/EncryptingStream.h"
#include "platform/crypto/SecureRandom.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// NIST SP 800-38A, F.2.5 and F.2.6: CBC-AES256.
const Bytes kNistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
const Bytes kNistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461"
    "b2eb05e2c39be9fcda6c19078c6a9d1b");

Bytes Pattern(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return b;
}

TEST(Aes256Cbc, MatchesThePublishedCbcVectors) {
    crypto::Aes256Cbc encrypt(crypto::Aes256Cbc::Direction::Encrypt, kNistKey, kNistIv);
    Bytes out;
    encrypt.Update(kNistPlain, out);
    EXPECT_EQ(out, kNistCipher);

    crypto::Aes256Cbc decrypt(crypto::Aes256Cbc::Direction::Decrypt, kNistKey, kNistIv);
    Bytes back;
    decrypt.Update(kNistCipher, back);
    // The last block stays inside until Final, which would also check padding: the vectors carry none.
    EXPECT_EQ(back, Bytes(kNistPlain.begin(), kNistPlain.end() - 16));
}

TEST(Aes256Cbc, PadsToTheNextWholeBlockAndStripsThePaddingAgain) {
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        const Bytes plain = Pattern(n);
        const Bytes cipher = crypto::Aes256Cbc::Encrypt(kNistKey, kNistIv, plain);
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(crypto::Aes256Cbc::Decrypt(kNistKey, kNistIv, cipher), plain) << n;
    }
}

TEST(Aes256Cbc, UpdatesInPartsGiveTheSameCipherTextAsOneCall) {
    const Bytes plain = Pattern(777);
    crypto::Aes256Cbc cipher(crypto::Aes256Cbc::Direction::Encrypt, kNistKey, kNistIv);
    Bytes out;
    for (std::size_t pos = 0, step = 1; pos < plain.size(); pos += step, step = step * 2 + 1)
        cipher.Update(std::span(plain).subspan(pos, std::min(step, plain.size() - pos)), out);
    cipher.Final(out);
    EXPECT_EQ(out, crypto::Aes256Cbc::Encrypt(kNistKey, kNistIv, plain));
}

TEST(Aes256Cbc, RejectsBadInputWithCryptographicErrors) {
    const Bytes cipher = crypto::Aes256Cbc::Encrypt(kNistKey, kNistIv, Pattern(40));
    Bytes wrongKey = kNistKey;
    wrongKey[0] ^= 1;
    EXPECT_THROW(crypto::Aes256Cbc::Decrypt(wrongKey, kNistIv, cipher), crypto::CryptographicError);
    EXPECT_THROW(crypto::Aes256Cbc::Decrypt(kNistKey, kNistIv, Bytes(cipher.begin(), cipher.end() - 1)),
                 crypto::CryptographicError);
    EXPECT_THROW(crypto::Aes256Cbc::Decrypt(kNistKey, kNistIv, Bytes{}), crypto::CryptographicError);
    EXPECT_THROW(crypto::Aes256Cbc(crypto::Aes256Cbc::Direction::Encrypt, Bytes(16), kNistIv),
                 crypto::CryptographicError);
    EXPECT_THROW(crypto::Aes256Cbc(crypto::Aes256Cbc::Direction::Encrypt, kNistKey, Bytes(8)),
                 crypto::CryptographicError);
}

TEST(Aes256Cbc, ErrorMessagesCanBeExtended) {
    crypto::CryptographicError error("Padding is invalid and cannot be removed.");
    error.AppendToMessage(" (file.dat for com.example)");
    EXPECT_STREQ(error.what(), "Padding is invalid and cannot be removed. (file.dat for com.example)");
}

TEST(CipherStreams, RoundTripThroughStreamsOfManySizes) {
    for (std::size_t n : {0u, 1u, 16u, 16383u, 16384u, 16385u, 100000u}) {
        const Bytes plain = Pattern(n);
        std::stringstream sink;
        {
            crypto::EncryptingStream out(sink, kNistKey, kNistIv);
            // Mixed writes: single characters and large blocks.
            std::size_t pos = 0;
            for (; pos < std::min<std::size_t>(n, 100); ++pos) out.put(static_cast<char>(plain[pos]));
            out.write(reinterpret_cast<const char*>(plain.data() + pos), static_cast<std::streamsize>(n - pos));
            out.Close();
        }
        const std::string cipher = sink.str();
        EXPECT_EQ(Bytes(cipher.begin(), cipher.end()), crypto::Aes256Cbc::Encrypt(kNistKey, kNistIv, plain)) << n;

        std::istringstream source(cipher);
        crypto::DecryptingStream in(source, kNistKey, kNistIv);
        const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Bytes(back.begin(), back.end()), plain) << n;
    }
}

TEST(CipherStreams, SmallAndLargeReadsYieldTheSamePlainText) {
    for (std::size_t n : {16383u, 16384u, 16400u, 32768u, 50000u, 100000u}) {
        const Bytes plain = Pattern(n);
        const Bytes cipher = crypto::Aes256Cbc::Encrypt(kNistKey, kNistIv, plain);
        std::istringstream source(std::string(cipher.begin(), cipher.end()));
        crypto::DecryptingStream in(source, kNistKey, kNistIv);
        Bytes back;
        // A few characters, then reads larger than the stream's own buffer, then small ones again.
        for (std::size_t step : {1u, 7u, 40000u, 3u, 20000u, 5u, 1000000u}) {
            Bytes part(step);
            in.read(reinterpret_cast<char*>(part.data()), static_cast<std::streamsize>(step));
            back.insert(back.end(), part.begin(), part.begin() + in.gcount());
            if (!in) break;
        }
        EXPECT_EQ(back, plain) << n;
        EXPECT_TRUE(in.eof());
    }
}

TEST(CipherStreams, DecryptingWithTheWrongKeyThrowsOutOfTheRead) {
    std::istringstream source([] {
        const Bytes c = crypto::Aes256Cbc::Encrypt(kNistKey, kNistIv, Pattern(50));
        return std::string(c.begin(), c.end());
    }());
    Bytes wrongKey = kNistKey;
    wrongKey[31] ^= 0x80;
    crypto::DecryptingStream in(source, wrongKey, kNistIv);
    std::string text;
    EXPECT_THROW(std::getline(in, text, '\0'), crypto::CryptographicError);
}

TEST(SecureRandom, FillNonZeroNeverYieldsZeroBytes) {
    Bytes buffer(4096);
    crypto::SecureRandom::FillNonZero(buffer.data(), buffer.size());
    for (std::uint8_t b : buffer) ASSERT_NE(b, 0);
    Bytes other(4096);
    crypto::SecureRandom::Fill(other.data(), other.size());
    EXPECT_NE(buffer, other);
}

}  // namespace

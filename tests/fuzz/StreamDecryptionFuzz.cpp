// Feeds arbitrary bytes to the readers of encrypted data under this build's fixed stream key: the
// in-memory decryption, the decrypting stream over the same bytes (both must agree, or both refuse
// with the stream format's errors), and the remote-data file reader of an encrypted file in the
// data folder. Whatever decrypts must encrypt and decrypt again to itself. The same bytes, taken
// as text, go to the string cipher's Base64 reader.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Crypto/EndOfStreamError.h"
#include "framework/Crypto/SimplerAES.h"
#include "framework/Crypto/StreamEncryption.h"
#include "framework/Helpers/Base64.h"
#include "framework/RemoteData/RemoteDataFile.h"
#include "platform/crypto/CryptographicError.h"
#include "tests/fuzz/FuzzEnvironment.h"

using Kelvane::Base::Helpers::Base64;
using Kelvane::Crypto::EndOfStreamError;
using Kelvane::Crypto::SimplerAES;
using Kelvane::Crypto::StreamEncryption;
using Kelvane::RemoteData::RemoteDataFile;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> DecryptInMemory(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    try {
        return StreamEncryption::Decrypt(key, data);
    } catch (const crypto::CryptographicError&) {
    } catch (const EndOfStreamError&) {}
    return std::nullopt;
}

std::optional<Bytes> DecryptStreaming(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data.data()), data.size()));
    try {
        auto stream = StreamEncryption::CreateDecryptionStream(key, input);
        return Bytes(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
    } catch (const crypto::CryptographicError&) {
    } catch (const EndOfStreamError&) {}
    return std::nullopt;
}

// The file reader's text: the plain bytes without a leading byte-order mark.
std::optional<std::string> ReadFile(std::span<const std::uint8_t> data) {
    const auto path = fuzzing::FuzzEnvironment::Get().data() / "encrypted.dat";
    RemoteDataFile::WriteBytes(path, data);
    try {
        return RemoteDataFile::ReadEncryptedText(path);
    } catch (const crypto::CryptographicError&) {
    } catch (const EndOfStreamError&) {}
    return std::nullopt;
}

void ReadCipherText(std::string_view text) {
    // Any fixed key will do: the seeds are encrypted under this one (bytes 0 to 31, vector 0xA0 to 0xAF).
    static const SimplerAES cipher = [] {
        SimplerAES::Key key{};
        SimplerAES::Vector vector{};
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i);
        for (std::size_t i = 0; i < vector.size(); ++i) vector[i] = static_cast<std::uint8_t>(0xA0 + i);
        return SimplerAES(key, vector);
    }();
    if (const auto decoded = Base64::TryDecode(text)) {
        if (Base64::TryDecode(Base64::Encode(*decoded)) != decoded) std::abort();
    }
    std::string plain;
    try {
        plain = cipher.Decrypt(text);
    } catch (const std::invalid_argument&) {
        return;
    } catch (const crypto::CryptographicError&) {
        return;
    }
    if (cipher.Decrypt(cipher.Encrypt(plain)) != plain) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzEnvironment::Get();
    static const Bytes key = RemoteDataFile::GameIDKey();
    const std::span<const std::uint8_t> bytes(data, size);

    const auto plain = DecryptInMemory(key, bytes);
    if (DecryptStreaming(key, bytes) != plain) std::abort();
    const auto text = ReadFile(bytes);
    if (text.has_value() != plain.has_value()) std::abort();
    if (plain) {
        std::string_view expected(reinterpret_cast<const char*>(plain->data()), plain->size());
        if (expected.starts_with("\xEF\xBB\xBF")) expected.remove_prefix(3);
        if (*text != expected) std::abort();
        if (StreamEncryption::Decrypt(key, StreamEncryption::Encrypt(key, *plain)) != *plain) std::abort();
    }

    ReadCipherText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

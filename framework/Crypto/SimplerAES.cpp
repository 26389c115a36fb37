#include "framework/Crypto/SimplerAES.h"

#include "framework/Helpers/Base64.h"
#include "platform/crypto/Aes256Cbc.h"

namespace Kelvane::Crypto {

using Kelvane::Base::Helpers::Base64;

SimplerAES::SimplerAES(const Key& key_, const Vector& vector_) : key(key_), vector(vector_) {}

std::vector<std::uint8_t> SimplerAES::Encrypt(std::span<const std::uint8_t> bytes) const {
    return crypto::Aes256Cbc::Encrypt(key, vector, bytes);
}

std::vector<std::uint8_t> SimplerAES::Decrypt(std::span<const std::uint8_t> bytes) const {
    return crypto::Aes256Cbc::Decrypt(key, vector, bytes);
}

std::string SimplerAES::Encrypt(std::string_view text) const {
    return Base64::Encode(Encrypt(std::span{reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

std::string SimplerAES::Decrypt(std::string_view text) const {
    const std::vector<std::uint8_t> plain = Decrypt(std::span<const std::uint8_t>(Base64::Decode(text)));
    return {plain.begin(), plain.end()};
}

}  // namespace Kelvane::Crypto

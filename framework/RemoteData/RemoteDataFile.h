// File helpers of the remote-data pipeline: plain, encrypted (the framework's stream format under
// the stream key of this application) and JSON files, in the persistent data folder or inside the
// application package. Text is UTF-8; readers accept a byte-order mark, writers never add one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/crypto/CryptographicError.h"

namespace Kelvane::RemoteData {

class RemoteDataFile {
public:
    // The 32 bytes of the stream key (the Base64 decoding of KelvaneMain::GetUniqueGameID()).
    static std::vector<std::uint8_t> GameIDKey();

    static void Write(std::ostream& stream, std::string_view text);

    // Null when the file does not exist. A cryptographic error (wrong key, damaged data) gets the
    // file and bundle identifier appended to its message and is passed on; input shorter than the
    // vector is Kelvane::Crypto::EndOfStreamError.
    static std::optional<std::string> ReadEncryptedText(const std::filesystem::path& fileName);
    // Replaces the file (written safely: the old file survives a failed write); std::runtime_error
    // when it cannot be written.
    static void WriteEncryptedText(const std::filesystem::path& fileName, std::string_view text);
    // A file of the application package; null when it is missing or empty.
    static std::optional<std::string> ReadEncryptedStreamingAssetsText(const std::string& fileName);
    // ReadEncryptedText, then the JSON document; null when the file does not exist;
    // nlohmann::json::parse_error for text that is not JSON.
    static std::optional<nlohmann::json> ReadEncryptedJsonSerialization(const std::filesystem::path& fileName);
    static void WriteEncryptedJsonSerialization(const std::filesystem::path& fileName, const nlohmann::json& obj);

    // A file of the application package as text; null when it is missing.
    static std::optional<std::string> ReadStreamingAssetsText(const std::string& fileName);
    // Null when the file does not exist.
    static std::optional<std::string> ReadText(const std::filesystem::path& fileName);
    static void WriteText(const std::filesystem::path& fileName, std::string_view text);
    static void WriteBytes(const std::filesystem::path& fileName, std::span<const std::uint8_t> bytes);

    // The whole text (a leading UTF-8 byte-order mark dropped). The file form throws
    // std::runtime_error when the file cannot be read.
    static std::string ReadToEnd(std::istream& stream);
    static std::string ReadToEnd(const std::filesystem::path& fileName);

    // Appends " (" + the file's name without its folder + " for " + the bundle identifier + ")".
    static void DecorateException(crypto::CryptographicError& ex, const std::filesystem::path& fileName);
};

}  // namespace Kelvane::RemoteData

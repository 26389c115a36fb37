/*
 * Reads and writes whole files as text, bytes or JSON, either plain or encrypted with a key taken
 * from the game's ID. Reads pass through TextOf, which drops a byte order mark, and writes end in
 * Replace, which turns a failed write into an exception. For files on disk an absent one gives an
 * empty optional, while one that exists but cannot be read or decrypted throws, so callers can
 * tell the two cases apart.
 */
#include "framework/RemoteData/RemoteDataFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "framework/Crypto/StreamEncryption.h"
#include "framework/Helpers/Base64.h"
#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/PlatformUtils.h"
#include "platform/engine/Files.h"

namespace Kelvane::RemoteData {

using Kelvane::Base::Runtime::KelvaneMain;
using Kelvane::Base::Runtime::KelvaneManager;
using Kelvane::Base::Runtime::PlatformUtils;
using Kelvane::Crypto::StreamEncryption;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string TextOf(std::span<const std::uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A leading mark would otherwise become part of the text and could upset whatever parses it.
    // Only one at the very start is removed.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return std::string(text);
}

// A view without a copy, so the text has to outlive the span.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& fileName) {
    auto bytes = engine::Files::ReadFile(fileName);
    if (!bytes) throw std::runtime_error("Could not read file \"" + fileName.string() + "\".");
    return std::move(*bytes);
}

void Replace(const std::filesystem::path& fileName, std::span<const std::uint8_t> bytes) {
    if (const engine::WriteResult written = engine::Files::WriteFileAtomic(fileName, bytes.data(), bytes.size());
        !written)
        throw std::runtime_error(written.error());
}

std::string DecryptText(std::span<const std::uint8_t> data, const std::filesystem::path& fileName) {
    try {
        return TextOf(StreamEncryption::Decrypt(RemoteDataFile::GameIDKey(), data));
    } catch (crypto::CryptographicError& e) {
        // The exception is caught by reference and rethrown with a bare throw, so the caller
        // receives the same object with the file name added.
        RemoteDataFile::DecorateException(e, fileName);
        throw;
    }
}

}  // namespace

// Decoded afresh on each call. Reading and writing both use it, so a file written under one game
// ID cannot be read properly under another.
std::vector<std::uint8_t> RemoteDataFile::GameIDKey() {
    return Kelvane::Base::Helpers::Base64::Decode(KelvaneMain::GetUniqueGameID());
}

void RemoteDataFile::Write(std::ostream& stream, std::string_view text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::optional<std::string> RemoteDataFile::ReadEncryptedText(const std::filesystem::path& fileName) {
    // The error_code overload makes a failed query count as an absent file instead of throwing. A
    // file that vanishes after this check still throws, from ReadAll.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return std::nullopt;
    return DecryptText(ReadAll(fileName), fileName);
}

void RemoteDataFile::WriteEncryptedText(const std::filesystem::path& fileName, std::string_view text) {
    Replace(fileName, StreamEncryption::Encrypt(GameIDKey(), BytesOf(text)));
}

std::optional<std::string> RemoteDataFile::ReadEncryptedStreamingAssetsText(const std::string& fileName) {
    const auto bytes = PlatformUtils::ReadStreamingAssetBytes(fileName);
    // An empty asset counts as absent here, since there is nothing to decrypt;
    // ReadStreamingAssetsText returns an empty string for it.
    if (!bytes || bytes->empty()) return std::nullopt;
    return DecryptText(*bytes, fileName);
}

std::optional<nlohmann::json> RemoteDataFile::ReadEncryptedJsonSerialization(const std::filesystem::path& fileName) {
    const auto text = ReadEncryptedText(fileName);
    if (!text) return std::nullopt;
    // Malformed JSON throws nlohmann's parse error; the empty optional is kept for a missing file.
    return nlohmann::json::parse(*text);
}

void RemoteDataFile::WriteEncryptedJsonSerialization(const std::filesystem::path& fileName, const nlohmann::json& obj) {
    WriteEncryptedText(fileName, obj.dump());
}

std::optional<std::string> RemoteDataFile::ReadStreamingAssetsText(const std::string& fileName) {
    const auto bytes = PlatformUtils::ReadStreamingAssetBytes(fileName);
    if (!bytes) return std::nullopt;
    return TextOf(*bytes);
}

std::optional<std::string> RemoteDataFile::ReadText(const std::filesystem::path& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return std::nullopt;
    return ReadToEnd(fileName);
}

void RemoteDataFile::WriteText(const std::filesystem::path& fileName, std::string_view text) {
    Replace(fileName, BytesOf(text));
}

void RemoteDataFile::WriteBytes(const std::filesystem::path& fileName, std::span<const std::uint8_t> bytes) {
    Replace(fileName, bytes);
}

std::string RemoteDataFile::ReadToEnd(std::istream& stream) {
    // Stream-buffer iterators keep white space and line ends, and reading starts at the stream's
    // current position.
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return TextOf(BytesOf(text));
}

std::string RemoteDataFile::ReadToEnd(const std::filesystem::path& fileName) { return TextOf(ReadAll(fileName)); }

void RemoteDataFile::DecorateException(crypto::CryptographicError& ex, const std::filesystem::path& fileName) {
    // Adds only the last path component, so a file "a/b.dat" appears as "b.dat" followed by the
    // application's identifier.
    ex.AppendToMessage(" (" + fileName.filename().string() + " for " + KelvaneManager::AppIdentifier() + ")");
}

}  // namespace Kelvane::RemoteData

/*
 * Supplies two identifiers. The game id is derived from the bundle identifier and held in a static
 * until it is replaced or reset. The installation id is random when first made, then read back
 * from a file in the persistent data folder on later calls.
 */
#include "framework/Runtime/KelvaneMain.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "framework/Helpers/Base64.h"
#include "framework/Helpers/Crc32.h"
#include "framework/Helpers/Guid.h"
#include "framework/Helpers/RandomNumberGenerator.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Base::Runtime {

using Kelvane::Base::Helpers::Base64;
using Kelvane::Base::Helpers::Crc32;
using Kelvane::Base::Helpers::Guid;
using Kelvane::Base::Helpers::RandomNumberGenerator;

namespace {

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { KelvaneMain::ResetStatics(); });

// Each character outside ASCII becomes "?", as the platform's ASCII encoder writes it.
std::string AsciiBytes(std::string_view utf8) {
    // Works per character, not per byte: a two-byte UTF-8 letter becomes one "?", because the
    // continuation bytes after the lead byte are skipped.
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += '?';
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

// The first line of a text file (without its line end and without a leading byte-order mark);
// nullopt when the file has no line at all or cannot be read.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    char c;
    bool any = false;
    while (in.get(c)) {
        any = true;
        // Stopping at either character keeps a "\r\n" ending from leaving "\r" on the line.
        if (c == '\n' || c == '\r') break;
        line += c;
    }
    // A file holding just a line end gives an empty string, while an empty file gives nullopt.
    if (in.bad() || !any) return std::nullopt;
    if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    return line;
}

}  // namespace

void KelvaneMain::ResetStatics() {
    AppInstanceIdOutlet = {};
    RemoteConfigOutlet = {};
    AppLinkOutlet = {};
    _uniqueGameID.reset();
}

void KelvaneMain::SetUniqueGameIDFor(std::string_view bundleIdentifier) {
    // The checksum seeds the generator, so the id follows from the identifier. Changing the
    // encoding, the checksum, the shift or the draw order would give existing games a different
    // id.
    RandomNumberGenerator rng(Crc32().ComputeChecksum(AsciiBytes(bundleIdentifier)));
    std::array<std::uint8_t, 32> key;
    // Keeps bits 5 to 12 of each draw, as the cast drops whatever lies above the low eight bits
    // after the shift.
    for (auto& byte : key) byte = static_cast<std::uint8_t>(rng.Random() >> 5);
    _uniqueGameID = Base64::Encode(key);
}

const std::string& KelvaneMain::GetUniqueGameID() {
    // Computed on first use, unless SetUniqueGameIDFor has already stored an id for another
    // identifier.
    if (!_uniqueGameID) SetUniqueGameIDFor(KelvaneManager::AppIdentifier());
    return *_uniqueGameID;
}

std::string KelvaneMain::GetUniqueIdentifier() {
    const std::filesystem::path path = engine::Files::PersistentDataPath() / "vnuid.txt";
    std::error_code ec;
    std::optional<std::string> identifier;
    if (std::filesystem::is_regular_file(path, ec)) {
        const auto line = ReadFirstLine(path);
        // ToString rewrites a parsed id in the Guid class's own form. A file that does not parse
        // is removed, so that the exists check below lets a new id be written.
        if (const auto guid = line ? Guid::Parse(*line) : std::nullopt) identifier = guid->ToString();
        else std::filesystem::remove(path, ec);
    }
    if (!identifier) identifier = Guid::NewGuid().ToString();
    // A file that gave a valid id is still there at this point and is left untouched.
    if (!std::filesystem::exists(path, ec)) engine::Files::WriteFileAtomic(path, *identifier + "\n");
    return *identifier;
}

}  // namespace Kelvane::Base::Runtime

// Feeds arbitrary bytes to the reader of the checksum manifest, as a manifest run meets them. A text
// that reads lists each set of its "crcs" once, in the manifest's order, and a manifest written
// back from what was read (checksums as texts, "misc" as it was) reads to the same walk.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/RemoteData/cRemoteDataManager.h"

using Kelvane::RemoteData::cRemoteDataManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto manifest = cRemoteDataManager::ReadManifest(text);
    if (!manifest) return 0;
    std::set<std::string> names;
    for (const auto& [name, checksum] : manifest->checksums) {
        if (!names.insert(name).second) std::abort();  // one entry per set
        if (manifest->ChecksumOf(name) != &checksum) std::abort();
    }
    if (manifest->misc && !manifest->misc->is_object()) std::abort();
    nlohmann::ordered_json written = nlohmann::ordered_json::object();
    written["crcs"] = nlohmann::ordered_json::object();
    for (const auto& [name, checksum] : manifest->checksums) written["crcs"][name] = checksum;
    if (manifest->misc) written["misc"] = *manifest->misc;
    const auto again = cRemoteDataManager::ReadManifest(written.dump());
    if (!again || again->checksums != manifest->checksums || again->misc != manifest->misc) std::abort();
    return 0;
}

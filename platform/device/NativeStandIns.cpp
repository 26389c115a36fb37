/*
 * Keeps checked device file values as JSON text for native libraries to fetch by key. Static
 * registration ties each key to a check; DeviceFile later calls the stored reader, which fills the
 * map that Settings reads.
 */
#include "platform/device/NativeStandIns.h"

#include <map>

#include "platform/ads/AdConfig.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/StaticReset.h"

namespace device {
namespace {

std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
}

// Clears the values but not the registrations, so a later load can fill them again.
const bool g_reset = engine::StaticReset::Register([] { Values().clear(); });

// The value is kept only once its stand-in's check has passed.
bool Register(const std::string& key, void (*check)(const nlohmann::json& value)) {
    return DeviceFile::RegisterKey(key, [key, check](const nlohmann::json& value) {
        check(value);
        // Dumped as JSON, so a string value keeps its quotes.
        Values()[key] = value.dump();
    });
}

// The advert library (libadframework.so).
const bool g_ads = Register("ads", ads::CheckSettings);

}  // namespace

std::optional<std::string> NativeStandIns::Settings(const std::string& key) {
    const auto found = Values().find(key);
    if (found == Values().end()) return std::nullopt;
    return found->second;
}

}  // namespace device

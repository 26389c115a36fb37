// Feeds arbitrary bytes to the reader of the build settings file, then to what start-up makes of
// the settings (the map, the truth values, the download roots). A malformed file may only be
// refused with std::runtime_error; a file it accepts, written out again in its own form, reads
// back to the same configuration, and every download root taken from it has the form of one.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "framework/RemoteData/RemoteDataLaunchOptions.h"
#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Settings/ManagedSettings.h"

using Kelvane::Base::Runtime::KelvaneConfig;
using Kelvane::Base::Settings::ManagedSettings;
using Kelvane::RemoteData::RemoteDataLaunchOptions;

namespace {

std::string Written(const KelvaneConfig& config) {
    std::string text = "[identity]\nappIdentifier=" + config.appIdentifier +
                       "\np4Version=" + std::to_string(config.p4Version) + "\nbuildVersion=" + config.buildVersion +
                       "\nbuildYear=" + config.buildYear + "\n[settings]\n";
    for (std::size_t i = 0; i + 1 < config.settings.size(); i += 2)
        text += config.settings[i] + "=" + config.settings[i + 1] + "\n";
    return text;
}

bool Same(const KelvaneConfig& a, const KelvaneConfig& b) {
    return a.appIdentifier == b.appIdentifier && a.p4Version == b.p4Version && a.buildVersion == b.buildVersion &&
           a.buildYear == b.buildYear && a.settings == b.settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KelvaneConfig config;
    try {
        config = KelvaneConfig::Parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (config.settings.size() % 2 != 0) std::abort();
    try {
        if (!Same(KelvaneConfig::Parse(Written(config)), config)) std::abort();
    } catch (const std::runtime_error&) {
        std::abort();
    }

    const auto settings = ManagedSettings::Inflate(config.settings);
    for (const auto& [key, value] : settings) ManagedSettings::IsTrue(settings, key);
    if (const auto roots = settings.find("remotedata.initialDownloadRoots"); roots != settings.end())
        for (const std::string& root : RemoteDataLaunchOptions::ParseRootList(roots->second))
            if (!RemoteDataLaunchOptions::IsDownloadRoot(root)) std::abort();
    return 0;
}

// The build's identity and configuration, as the build writes it: the bundle identifier, build
// numbers and year, the build settings flattened as key, value, ... and the managed assets.
// On this platform the build writes it as "build-settings.txt" in the package folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace Kelvane::Base::Runtime {

struct KelvaneConfig {
    std::string appIdentifier;
    std::int32_t p4Version = 0;
    std::string buildVersion;
    std::string buildYear;
    std::vector<std::string> settings;
    std::vector<std::string> assetKeys;
    std::vector<engine::Object*> assetReferences;

    // Parses the file's text: "[identity]" lines name=value for the four identity fields, then
    // "[settings]" lines key=value in order; '#' starts a comment line. Throws std::runtime_error
    // naming the file and line for anything malformed.
    static KelvaneConfig Parse(const std::string& text, const std::string& fileName = "build-settings.txt");

    // Reads "build-settings.txt" from the package folder, then adds the build's secrets, which are
    // never in the package: the lines of the file named by the environment variable
    // RB_SECRETS_FILE (key=value lines), and the variables RB_GAMEANALYTICS_GAMEKEY and
    // RB_GAMEANALYTICS_SECRETKEY. Throws std::runtime_error naming the file (and line) that is
    // missing or malformed: the application stops before it starts.
    static KelvaneConfig LoadBuild();

    // The build's configuration asset once loaded (the main scene refers to it).
    static const KelvaneConfig& Build();
};

}  // namespace Kelvane::Base::Runtime

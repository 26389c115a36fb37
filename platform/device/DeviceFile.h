// The device file (--device FILE): how a run tells the platform's stand-ins how to behave. It is one
// JSON object with a key per stand-in; each stand-in registers its key and reads its own value. A
// file that is missing or not an object stops the run before it starts; an unknown key is logged
// once; a bad value is logged by its key and that stand-in keeps its defaults.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace device {

// The file cannot be used at all; what() names the file and the fault.
class DeviceFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DeviceFile {
public:
    // Takes the key's value; throws std::invalid_argument, whose message tells the fault, for a bad
    // one. A reader applies nothing unless the whole value is good.
    using Reader = std::function<void(const nlohmann::json& value)>;
    // From a static initialiser of the stand-in; returns true so that it can initialise a static.
    static bool RegisterKey(const std::string& key, Reader reader);
    // The registered keys, sorted.
    static std::vector<std::string> Keys();

    // Reads the file and hands each key's value to its stand-in. Throws DeviceFileError.
    static void Load(const std::filesystem::path& path);
    // As Load, from text already read; `fileName` names it in messages.
    static void Apply(const std::string& text, const std::string& fileName);
};

}  // namespace device

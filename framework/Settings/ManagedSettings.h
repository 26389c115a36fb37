// Turns the build's flattened settings (key, value, key, value, ...) into a map.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kelvane::Base::Settings {

class ManagedSettings {
public:
    // A later duplicate key overwrites an earlier one; an unpaired last entry is ignored.
    static std::map<std::string, std::string> Inflate(const std::vector<std::string>& settings);
    // A truth value is true only when the key is present and its value is exactly "True".
    static bool IsTrue(const std::map<std::string, std::string>& settings, const std::string& key);
};

}  // namespace Kelvane::Base::Settings

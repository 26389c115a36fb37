/*
 * Pairs up a flat list into a lookup and answers yes-or-no questions from it.
 */
#include "framework/Settings/ManagedSettings.h"

namespace Kelvane::Base::Settings {

std::map<std::string, std::string> ManagedSettings::Inflate(const std::vector<std::string>& settings) {
    std::map<std::string, std::string> map;
    // i points at the value and i - 1 at its key; five entries give i = 1 and 3.
    for (std::size_t i = 1; i < settings.size(); i += 2) map[settings[i - 1]] = settings[i];
    return map;
}

bool ManagedSettings::IsTrue(const std::map<std::string, std::string>& settings, const std::string& key) {
    auto it = settings.find(key);
    return it != settings.end() && it->second == "True";
}

}  // namespace Kelvane::Base::Settings

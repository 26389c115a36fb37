#include "platform/localization/LocalizationManager.h"

#include <cstdlib>
#include <optional>

#include "platform/engine/StaticReset.h"

namespace platform {

namespace {
std::optional<std::string> g_code;
const bool g_reset = engine::StaticReset::Register([] { g_code.reset(); });

std::string FromSystem() {
    const char* lang = std::getenv("LANG");
    if (!lang || !*lang) return "en";
    std::string code(lang);
    const auto cut = code.find_first_of("_.@");
    code = code.substr(0, cut);
    if (code.empty() || code == "C" || code == "POSIX") return "en";
    return code;
}
}  // namespace

std::string LocalizationManager::CurrentLanguageCode() {
    if (!g_code) g_code = FromSystem();
    return *g_code;
}

void LocalizationManager::SetCurrentLanguageCode(const std::string& code) { g_code = code; }

}  // namespace platform

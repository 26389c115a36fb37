#include "modules/VurnAppPlugin/SystemTerms.h"

#include <map>

namespace Varnel {

namespace {

const std::map<std::string, std::string>& English() {
    static const std::map<std::string, std::string> texts = {
        {"System/SYS_NEW_VERSION_01", "New Version"},
        {"System/SYS_NEW_VERSION_02", "A new version is available. Update now?"},
        {"System/SYS_NEW_VERSION_03", "A new version is available. Update now?"},
        {"System/SYS_OK_01", "OK"},
        {"System/SYS_NOTNOW_01", "Not Now"},
        {"System/SYS_NOTIF_01", "Notifications"},
        {"System/SYS_NOTIF_02_GP",
         "To ensure you receive notifications, open Settings - Sound & notification - App notifications and set Block all for "
         "[GameName] to the OFF position."},
        {"System/SYS_SETTINGS_01", "Settings"},
        {"System/SYS_ERR_01", "Error"},
        {"System/SYS_WALL_SAVE_ERR_01",
         "The wallpaper could not be saved to your camera roll. Please check your settings to ensure [GameName] has permission to "
         "save to your photos and you have enough free space."},
        {"System/SYS_CANCEL_01", "Cancel"},
    };
    return texts;
}

}  // namespace

std::optional<std::string> SystemTerms::Translation(const std::string& term, const std::string&) {
    const auto found = English().find(term);
    if (found == English().end()) return std::nullopt;
    return found->second;
}

std::string SystemTerms::AppName(const std::string&) { return "Running Back"; }

}  // namespace Varnel

// The localisation package's stand-in: the current language code. Terms and the list of languages
// come with the screens that show them.
#pragma once

#include <string>

namespace platform {

class LocalizationManager {
public:
    // The current language code, e.g. "en"; from the system locale at start ($LANG), "en" when unset.
    static std::string CurrentLanguageCode();
    static void SetCurrentLanguageCode(const std::string& code);
};

}  // namespace platform

// Stand-in: the localisation package, answering only the current language code; it holds no terms
// and no list of languages.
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

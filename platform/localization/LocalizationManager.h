// The localisation package's stand-in: the term table read from the package folder, the current
// language (kept in a preference) and the enabled languages, and each term's translation.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class LocalizationManager {
public:
    // The table inside the package folder, and the preference that keeps the player's language.
    static constexpr const char* kTermTablePath = "localisation/terms.json";
    static constexpr const char* kLanguagePreference = "localisation_language_code";

    // The current language code, e.g. "en": the one in the preference; without one (first start)
    // the system's language ($LC_ALL, else $LANG) when the table enables it, else "en".
    static std::string CurrentLanguageCode();
    // Makes `code` the current language and keeps it in the preference (committed with the others).
    static void SetCurrentLanguageCode(const std::string& code);
    // The codes of the table's enabled languages, in table order.
    static std::vector<std::string> EnabledLanguageCodes();

    // The term in the current language (reordered for display when that language is written right
    // to left), else in English, else "" with one warning naming the term. A table that cannot be
    // read is logged once and every term reads "".
    static std::string GetTranslation(const std::string& term);
    // The term's text in exactly that language, nullopt when the table has none.
    static std::optional<std::string> FindTranslation(const std::string& term, const std::string& code);
};

}  // namespace platform

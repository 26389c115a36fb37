// Text put into upper case by the rules of a language (Turkish dotted i, German sharp s), through
// ICU's case mapping, so names read right in every language the game offers.
#pragma once

#include <string>

namespace platform {

class UpperCaseText {
public:
    // The UTF-8 text in upper case for the language code ("en", "tr"...); an empty or unknown code
    // uses the root rules. Text that is not UTF-8 comes back unchanged.
    static std::string ToUpper(const std::string& utf8, const std::string& languageCode);
    // In the current language.
    static std::string ToUpper(const std::string& utf8);
};

}  // namespace platform

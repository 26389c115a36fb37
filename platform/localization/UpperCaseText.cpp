#include "platform/localization/UpperCaseText.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/localization/LocalizationManager.h"

namespace platform {

std::string UpperCaseText::ToUpper(const std::string& utf8, const std::string& languageCode) {
    if (utf8.empty()) return utf8;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    // fromUTF8 turns bad bytes into U+FFFD; a round trip that differs means the input was not UTF-8.
    std::string check;
    text.toUTF8String(check);
    if (check != utf8) return utf8;
    text.toUpper(icu::Locale(languageCode.c_str()));
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string UpperCaseText::ToUpper(const std::string& utf8) {
    return ToUpper(utf8, LocalizationManager::CurrentLanguageCode());
}

}  // namespace platform

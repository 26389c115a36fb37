/*
 * Turns a language or regional code into a culture name and supplies the number separators for it,
 * all from one constant table. CreateSpecificCulture normalises the spelling to the "en-US" form,
 * and the separator getters later look that stored name up by exact, case-sensitive match. Regions
 * without a row borrow the separators of their language.
 */
#include "platform/localization/CultureInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace platform {

namespace {
struct Known {
    std::string_view language, specific;
    char group, decimal;
};
// The languages the game ships and their usual specific cultures.
constexpr std::array<Known, 16> kCultures{{
    {"en", "en-US", ',', '.'},
    {"de", "de-DE", '.', ','},
    {"fr", "fr-FR", ' ', ','},
    {"es", "es-ES", '.', ','},
    {"it", "it-IT", '.', ','},
    {"pt", "pt-BR", '.', ','},
    {"nl", "nl-NL", '.', ','},
    {"ru", "ru-RU", ' ', ','},
    {"pl", "pl-PL", ' ', ','},
    {"tr", "tr-TR", '.', ','},
    {"sv", "sv-SE", ' ', ','},
    {"ja", "ja-JP", ',', '.'},
    {"ko", "ko-KR", ',', '.'},
    {"zh", "zh-CN", ',', '.'},
    {"ar", "ar-SA", ',', '.'},
    {"hi", "hi-IN", ',', '.'},
}};

// The unsigned char parameter matters: std::tolower is undefined for negative values, which plain
// char can yield for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

const Known* Find(const std::string& name) {
    for (const Known& k : kCultures)
        if (k.specific == name) return &k;
    return nullptr;
}
}  // namespace

std::optional<CultureInfo> CultureInfo::CreateSpecificCulture(const std::string& code) {
    const std::string lower = Lower(code);
    for (const Known& k : kCultures) {
        // A bare language takes the table's region, so "pt" gives "pt-BR"; case is ignored.
        if (lower == k.language || lower == Lower(std::string(k.specific))) return CultureInfo(std::string(k.specific));
        // A regional code keeps its region when the language is known ("en-GB").
        if (lower.size() == 5 && lower.compare(0, 2, k.language) == 0 && (lower[2] == '-' || lower[2] == '_')) {
            // Rebuilding with "-" also accepts an underscore: "EN_gb" becomes "en-GB". The size
            // check above keeps these indexes in range.
            std::string name = code.substr(0, 2) + "-" + code.substr(3, 2);
            name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
            name[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[1])));
            name[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[3])));
            name[4] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])));
            return CultureInfo(name);
        }
    }
    // Unknown languages, empty input and other lengths, such as "zh-Hans", end here.
    return std::nullopt;
}

char CultureInfo::GroupSeparator() const {
    if (const Known* k = Find(m_name)) return k->group;
    // "de-AT" has no row, so its first two letters select the "de" row and give '.'.
    if (m_name.size() == 5)
        for (const Known& k : kCultures)
            if (m_name.compare(0, 2, k.language) == 0) return k.group;
    return ',';
}

char CultureInfo::DecimalSeparator() const {
    if (const Known* k = Find(m_name)) return k->decimal;
    if (m_name.size() == 5)
        for (const Known& k : kCultures)
            if (m_name.compare(0, 2, k.language) == 0) return k.decimal;
    return '.';
}

}  // namespace platform

/*
 * Maps the first two letters of a locale string to an English language name through a fixed table.
 * SystemLanguage picks the environment variable and hands its whole text to LanguageName.
 */
#include "platform/engine/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNames = {{
    {"ar", "Arabic"},  {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},
    {"en", "English"}, {"es", "Spanish"},   {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},   {"ko", "Korean"},
    {"nl", "Dutch"},   {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ru", "Russian"},
    {"sv", "Swedish"}, {"th", "Thai"},      {"tr", "Turkish"},    {"zh", "Chinese"},
}};

}  // namespace

std::string LanguageName(const std::string& code) {
    // The rest is dropped, so "de_DE.UTF-8" becomes "de"; an empty code stays empty and matches no
    // entry.
    std::string lower = code.substr(0, 2);
    // Taken as unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [known, name] : kNames)
        if (known == lower) return std::string(name);
    return "Unknown";
}

std::string SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one with text decides, so LC_ALL=C gives
        // "Unknown" whatever LANG holds.
        if (value && *value) return LanguageName(value);
    }
    return "Unknown";
}

}  // namespace engine

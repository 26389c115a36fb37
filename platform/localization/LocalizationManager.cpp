/*
 * Settles which language the game runs in and looks up terms in it. The term table is read from
 * the package on first use, and the language comes from the saved preference, the system locale or
 * English, in that order. Both then stay in one shared State, so a lookup goes through Table and
 * CurrentLanguageCode before it searches the table.
 */
#include "platform/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"
#include "platform/localization/RightToLeftText.h"
#include "platform/localization/TermTable.h"

namespace platform {

namespace {

struct State {
    bool loaded = false;
    std::optional<TermTable> table;  // empty when the file is missing or malformed
    std::optional<std::string> code;
    std::set<std::string> warned;
};

// A function-local static is built on the first call, so the State is ready whatever the order of
// static initialisation.
State& S() {
    static State state;
    return state;
}

const bool g_reset = engine::StaticReset::Register([] { S() = State(); });

const TermTable* Table() {
    State& s = S();
    if (!s.loaded) {
        // Set before the read, so a missing or malformed file is tried and logged once, not on
        // every lookup.
        s.loaded = true;
        const std::string path = LocalizationManager::kTermTablePath;
        const auto bytes = engine::Files::ReadPackageFile(path);
        std::string error = "the file cannot be read";
        if (bytes)
            s.table =
                TermTable::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
        if (!s.table)
            engine::Log::Error("Localisation: the term table \"" + path + "\" is unusable (" + error +
                               "); every term reads empty");
    }
    return s.table ? &*s.table : nullptr;
}

// The language part of the system locale ("es_ES.UTF-8" -> "es"); "" for none, "C" or "POSIX".
std::string SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        // An unset or empty LC_ALL gives way to LANG, but LC_ALL=C ends the search with no
        // language.
        if (!value || !*value) continue;
        std::string code(value);
        code = code.substr(0, code.find_first_of("_.@"));
        if (code == "C" || code == "POSIX") return "";
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return code;
    }
    return "";
}

bool IsEnabled(const std::string& code) {
    const TermTable* table = Table();
    const TermLanguage* language = table ? table->FindLanguage(code) : nullptr;
    return language && language->enabled;
}

}  // namespace

std::string LocalizationManager::CurrentLanguageCode() {
    State& s = S();
    if (!s.code) {
        std::string code = engine::PlayerPrefs::GetString(kLanguagePreference);
        if (code.empty()) {
            code = SystemLanguage();
            // A system language the table lacks or has disabled becomes "en", and so does every
            // system language when no table could be read. A saved preference skips this check.
            if (!IsEnabled(code)) code = "en";
        }
        s.code = code;
    }
    return *s.code;
}

void LocalizationManager::SetCurrentLanguageCode(const std::string& code) {
    S().code = code;
    engine::PlayerPrefs::SetString(kLanguagePreference, code);
}

std::vector<std::string> LocalizationManager::EnabledLanguageCodes() {
    std::vector<std::string> codes;
    if (const TermTable* table = Table())
        for (const TermLanguage& language : table->Languages())
            if (language.enabled) codes.push_back(language.code);
    return codes;
}

std::string LocalizationManager::GetTranslation(const std::string& term) {
    const TermTable* table = Table();
    if (!table) return "";
    const std::string code = CurrentLanguageCode();
    // Only this lookup puts text into display order; FindTranslation returns it as the table
    // stores it.
    if (const std::string* text = table->Find(term, code)) {
        const TermLanguage* language = table->FindLanguage(code);
        return language && language->rightToLeft ? RightToLeftText::Reorder(*text) : *text;
    }
    // English stands in when the current language has no text, and is not reordered whatever the
    // current language's direction.
    if (const std::string* english = table->Find(term, "en")) return *english;
    // insert reports true only for a term not yet in the set, so repeated lookups of it log one
    // warning.
    if (S().warned.insert(term).second)
        engine::Log::Warning("Localisation: the term \"" + term + "\" has no translation");
    return "";
}

std::optional<std::string> LocalizationManager::FindTranslation(const std::string& term, const std::string& code) {
    const TermTable* table = Table();
    const std::string* text = table ? table->Find(term, code) : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace platform

/*
 * Turns the JSON term document into a table that is checked in full before it is handed out, then
 * answers lookups. Languages are read first because each term's texts are checked against the
 * declared codes. The first fault ends the parse with a reason that names the entry or term.
 */
#include "platform/localization/TermTable.h"

#include <nlohmann/json.hpp>

#include <type_traits>

namespace platform {

namespace {

using nlohmann::json;

// Reads one field of a language entry; false (with the reason) when it is missing or of another type.
template <typename T>
bool Field(const json& entry, const char* key, std::size_t index, T& out, std::string& error) {
    // The entry must be a JSON object, which Parse checks first. Types are matched strictly: 1 is
    // not taken for a bool, nor null for a string.
    const auto found = entry.find(key);
    const bool typed = found != entry.end() && (std::is_same_v<T, bool> ? found->is_boolean() : found->is_string());
    if (!typed) {
        error = "language " + std::to_string(index) + ": \"" + key + "\" must be " +
                (std::is_same_v<T, bool> ? "true or false" : "a string");
        return false;
    }
    out = found->template get<T>();
    return true;
}

}  // namespace

std::optional<TermTable> TermTable::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not a JSON document";
        return std::nullopt;
    }
    // operator[] on a const document must not be given an absent key, so each contains test comes
    // before the access it guards.
    if (!doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array() || !doc.contains("terms") ||
        !doc["terms"].is_object()) {
        error = "expected an object with a \"languages\" array and a \"terms\" object";
        return std::nullopt;
    }
    TermTable table;
    const json& languages = doc["languages"];
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const json& entry = languages[i];
        if (!entry.is_object()) {
            error = "language " + std::to_string(i) + " is not an object";
            return std::nullopt;
        }
        TermLanguage language;
        if (!Field(entry, "code", i, language.code, error) || !Field(entry, "name", i, language.name, error) ||
            !Field(entry, "enabled", i, language.enabled, error) ||
            !Field(entry, "rightToLeft", i, language.rightToLeft, error))
            return std::nullopt;
        // Codes are unique and non-empty from here on, so FindLanguage may stop at the first
        // match. An empty code finds no language, which sends LocalizationManager to "en" when the
        // system names none.
        if (language.code.empty() || table.FindLanguage(language.code)) {
            error = "language " + std::to_string(i) + ": the code \"" + language.code + "\" is empty or repeated";
            return std::nullopt;
        }
        table.m_languages.push_back(std::move(language));
    }
    for (const auto& [term, texts] : doc["terms"].items()) {
        if (!texts.is_object()) {
            error = "term \"" + term + "\": expected an object of texts by language code";
            return std::nullopt;
        }
        // A term without texts still gets its entry; Find answers nullptr for it just as for an
        // unknown term.
        auto& byCode = table.m_terms[term];
        for (const auto& [code, value] : texts.items()) {
            if (!table.FindLanguage(code)) {
                error = "term \"" + term + "\": the language \"" + code + "\" is not declared";
                return std::nullopt;
            }
            if (!value.is_string()) {
                error = "term \"" + term + "\": the text in \"" + code + "\" is not a string";
                return std::nullopt;
            }
            byCode[code] = value.get<std::string>();
        }
    }
    return table;
}

// The pointer leads into the table's own storage, so it is good only while the table lives and its
// languages are unchanged.
const TermLanguage* TermTable::FindLanguage(const std::string& code) const {
    for (const TermLanguage& language : m_languages)
        if (language.code == code) return &language;
    return nullptr;
}

const std::string* TermTable::Find(const std::string& term, const std::string& code) const {
    const auto texts = m_terms.find(term);
    if (texts == m_terms.end()) return nullptr;
    const auto text = texts->second.find(code);
    return text == texts->second.end() ? nullptr : &text->second;
}

}  // namespace platform

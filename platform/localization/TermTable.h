// The localisation package's term table as its JSON file holds it: the languages (code, name,
// enabled, written right to left) and, per term, its texts by language code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct TermLanguage {
    std::string code;
    std::string name;
    bool enabled = true;
    bool rightToLeft = false;
};

class TermTable {
public:
    // The table in `json`, or nullopt with the reason in `error` when the document is malformed:
    // not JSON, a missing or mistyped field, a repeated language code, or a text in a language the
    // table does not declare. Nothing of a malformed table is kept.
    static std::optional<TermTable> Parse(std::string_view json, std::string& error);

    const std::vector<TermLanguage>& Languages() const { return m_languages; }
    // The declared language of that code, nullptr when there is none.
    const TermLanguage* FindLanguage(const std::string& code) const;
    // The term's text in that language, nullptr when the table has none.
    const std::string* Find(const std::string& term, const std::string& code) const;

private:
    std::vector<TermLanguage> m_languages;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_terms;
};

}  // namespace platform

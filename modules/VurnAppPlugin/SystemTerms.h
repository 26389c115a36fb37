// Stand-in: the texts of the "System/" localisation terms that the native alerts show, and the
// application's name, in English for every language.
#pragma once

#include <optional>
#include <string>

namespace Varnel {

class SystemTerms {
public:
    // The term's text in the language of that code; nullopt for an unknown term.
    static std::optional<std::string> Translation(const std::string& term, const std::string& languageCode);
    // The localised application name, which messages show in place of "[GameName]".
    static std::string AppName(const std::string& languageCode);
};

}  // namespace Varnel

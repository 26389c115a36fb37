// The texts of the "System/" localisation terms that the native alerts show, and the application's
// name, read from the localisation package's term table.
#pragma once

#include <optional>
#include <string>

namespace Varnel {

class SystemTerms {
public:
    // The term's text in the language of that code, else in English; nullopt when the table has
    // neither. Native alerts lay bidirectional text out themselves, so nothing is reordered.
    static std::optional<std::string> Translation(const std::string& term, const std::string& languageCode);
    // The localised application name ("App_Name"), which messages show in place of "[GameName]".
    static std::string AppName(const std::string& languageCode);
};

}  // namespace Varnel

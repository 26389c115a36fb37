// Cultures as the platform knows them: a specific culture for a language code ("de" -> "de-DE"),
// or the invariant culture when the code names none.
#pragma once

#include <optional>
#include <string>

namespace platform {

class CultureInfo {
public:
    static CultureInfo InvariantCulture() { return CultureInfo(""); }
    // The specific culture of a language or culture code, or nullopt when the platform knows none.
    static std::optional<CultureInfo> CreateSpecificCulture(const std::string& code);

    // "" for the invariant culture, else e.g. "en-US".
    const std::string& Name() const { return m_name; }
    bool IsInvariant() const { return m_name.empty(); }
    // The digit-group separator and decimal mark of the culture.
    char GroupSeparator() const;
    char DecimalSeparator() const;
    bool operator==(const CultureInfo&) const = default;

private:
    explicit CultureInfo(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
};

}  // namespace platform

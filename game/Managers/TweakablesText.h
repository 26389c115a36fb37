// Reading the "tweakables" document: typed readers of its keys over the invariant number forms. A
// reader changes a field only with a value that parses and fits its range; a key it refuses is
// logged once, naming the key, and the value in use stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace Kelvane::RemoteData {
class cRemoteData;
}

class TweakablesText {
public:
    static constexpr const char* kDataSetName = "tweakables";

    // What an element that is present but blank means: nothing given (a key left empty on purpose),
    // or a value that does not parse (a key that must carry one).
    enum class eBlank { NOT_GIVEN, MALFORMED };
    // How each value of a row is read.
    enum class eNumber { WHOLE, DECIMAL };

    // The "tweakables" element of the document; a null document reads as one without it.
    explicit TweakablesText(const pugi::xml_document* document, eBlank blank = eBlank::NOT_GIVEN);
    // The document held by a data set (none when the set holds another file type).
    explicit TweakablesText(const Kelvane::RemoteData::cRemoteData& data, eBlank blank = eBlank::NOT_GIVEN);

    // Whether there is a "tweakables" element to read from.
    explicit operator bool() const { return static_cast<bool>(m_Root); }

    // The key's text, trimmed; nullopt when the key is missing or blank.
    std::optional<std::string> Text(const std::string& key) const;

    // Store the value in `field` and return true when it parses and lies in [lo, hi].
    bool Int(const std::string& key, std::int32_t& field, std::int32_t lo,
             std::int32_t hi = std::numeric_limits<std::int32_t>::max()) const;
    bool Float(const std::string& key, float& field, float lo, float hi = std::numeric_limits<float>::max()) const;
    bool Bool(const std::string& key, bool& field) const;

    // Whole numbers separated by ",", as many as a multiple of `group` (2 for a list of pairs).
    std::optional<std::vector<std::int32_t>> Ints(const std::string& key, std::size_t group = 1) const;
    // Rows separated by "|", each of exactly `columns.size()` values separated by ",", each read as
    // its column says. Whole numbers are held exactly: a double holds every 32-bit integer.
    std::optional<std::vector<std::vector<double>>> Rows(const std::string& key,
                                                         const std::vector<eNumber>& columns) const;

    // Read from a download of `source`: a refused key takes back the value the set held before it,
    // so the cached copy, and with it the next start, keeps the last good value of each key.
    void KeepLastGoodValuesIn(Kelvane::RemoteData::cRemoteData& source) { m_Source = &source; }

    // The parts of `text` between the separators, each trimmed; a text without one is one part.
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    // The one log line of a refused key: the key, why, and that the values in use stay.
    static void LogMalformed(const std::string& key, const std::string& why);

private:
    void Refuse(const std::string& key, const std::string& why) const;

    pugi::xml_node m_Root;
    eBlank m_Blank;
    Kelvane::RemoteData::cRemoteData* m_Source = nullptr;
};

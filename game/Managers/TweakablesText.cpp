/*
 * Reads typed tuning values out of the data set's XML element, one child element per key. Each
 * reader fetches the trimmed text through Text, parses it independently of locale, and checks its
 * range or shape. A value that fails is refused with a logged reason and the caller's own value is
 * left alone, so one bad entry does not stop the other keys from being read.
 */
#include "game/Managers/TweakablesText.h"

#include <sstream>
#include <string_view>

#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Log.h"

using Kelvane::RemoteData::InvariantParse;

namespace {

// Passes an empty result through, so Rows can test whole and decimal parses in the same way.
template <typename T>
std::optional<double> AsDouble(std::optional<T> value) {
    if (!value) return std::nullopt;
    return static_cast<double>(*value);
}

// An upper limit at the type's maximum counts as no limit: 1 with that maximum reads "below 1",
// while 1 and 5 read "outside 1..5".
template <typename T>
std::string RangeText(T lo, T hi) {
    std::ostringstream out;
    if (hi == std::numeric_limits<T>::max()) out << "below " << lo;
    else out << "outside " << lo << ".." << hi;
    return out.str();
}

}  // namespace

// Empty parts are kept: "1,,2" gives three parts and an empty text gives one. The parts are views
// into the given text, which must outlive them.
std::vector<std::string_view> TweakablesText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.push_back(InvariantParse::Trim(text.substr(0, end)));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

// A null document gives an empty root, in which no key is found, so every reader then reports its
// value as absent.
TweakablesText::TweakablesText(const pugi::xml_document* document, eBlank blank)
    : m_Root(document ? document->child(kDataSetName) : pugi::xml_node()), m_Blank(blank) {}

TweakablesText::TweakablesText(const Kelvane::RemoteData::cRemoteData& data, eBlank blank)
    : TweakablesText(data.GetXmlDocument(), blank) {}

// An absent key gives nothing silently. A blank one also gives nothing, but is logged when blanks
// count as malformed, so callers need not report a missing text themselves.
std::optional<std::string> TweakablesText::Text(const std::string& key) const {
    const pugi::xml_node element = m_Root.child(key.c_str());
    if (!element) return std::nullopt;
    std::string text(InvariantParse::Trim(element.text().get()));
    if (text.empty()) {
        if (m_Blank == eBlank::MALFORMED) Refuse(key, "no value");
        return std::nullopt;
    }
    return text;
}

// Both limits are inclusive. The field is written only on success; false covers an absent,
// unreadable or out-of-range value alike.
bool TweakablesText::Int(const std::string& key, std::int32_t& field, std::int32_t lo, std::int32_t hi) const {
    const auto text = Text(key);
    if (!text) return false;
    const auto value = InvariantParse::Int32(*text);
    if (!value) Refuse(key, "not a whole number");
    else if (*value < lo || *value > hi) Refuse(key, RangeText(lo, hi));
    else {
        field = *value;
        return true;
    }
    return false;
}

// Follows the same contract as Int, with a decimal parse.
bool TweakablesText::Float(const std::string& key, float& field, float lo, float hi) const {
    const auto text = Text(key);
    if (!text) return false;
    const auto value = InvariantParse::Single(*text);
    if (!value) Refuse(key, "not a decimal number");
    else if (*value < lo || *value > hi) Refuse(key, RangeText(lo, hi));
    else {
        field = *value;
        return true;
    }
    return false;
}

bool TweakablesText::Bool(const std::string& key, bool& field) const {
    const auto text = Text(key);
    if (!text) return false;
    const auto value = InvariantParse::Boolean(*text);
    if (!value) {
        Refuse(key, "neither true nor false");
        return false;
    }
    field = *value;
    return true;
}

// All or nothing: one unreadable item discards the whole list, so a caller never gets part of it.
std::optional<std::vector<std::int32_t>> TweakablesText::Ints(const std::string& key, std::size_t group) const {
    const auto text = Text(key);
    if (!text) return std::nullopt;
    std::vector<std::int32_t> values;
    for (const std::string_view part : Split(*text, ',')) {
        const auto value = InvariantParse::Int32(part);
        if (!value) {
            Refuse(key, "not a list of whole numbers");
            return std::nullopt;
        }
        values.push_back(*value);
    }
    // With a group of 3, six values pass and seven are refused, as 7 % 3 is 1. A group of 0 or 1
    // skips the check, which also avoids dividing by zero.
    if (group > 1 && values.size() % group != 0) {
        Refuse(key, std::to_string(values.size()) + " values, not groups of " + std::to_string(group));
        return std::nullopt;
    }
    return values;
}

// Rows are parted by "|" and fields by ",": "1,2.5|3,4" with a whole and a decimal column gives
// {1, 2.5} and {3, 4}. Every row must have exactly one field per column, and any failure discards
// all rows.
std::optional<std::vector<std::vector<double>>> TweakablesText::Rows(const std::string& key,
                                                                     const std::vector<eNumber>& columns) const {
    const auto text = Text(key);
    if (!text) return std::nullopt;
    std::vector<std::vector<double>> rows;
    for (const std::string_view row : Split(*text, '|')) {
        const std::vector<std::string_view> fields = Split(row, ',');
        if (fields.size() != columns.size()) {
            Refuse(key, "a row that is not " + std::to_string(columns.size()) + " values");
            return std::nullopt;
        }
        // The row is added before its fields are parsed, so rows.size() is already its number,
        // counted from 1, in the message below.
        std::vector<double>& values = rows.emplace_back();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const bool whole = columns[i] == eNumber::WHOLE;
            const std::optional<double> value =
                whole ? AsDouble(InvariantParse::Int32(fields[i])) : AsDouble(InvariantParse::Single(fields[i]));
            if (!value) {
                Refuse(key, "value " + std::to_string(i + 1) + " of row " + std::to_string(rows.size()) +
                                (whole ? " is not a whole number" : " is not a decimal number"));
                return std::nullopt;
            }
            values.push_back(*value);
        }
    }
    return rows;
}

void TweakablesText::LogMalformed(const std::string& key, const std::string& why) {
    engine::Log::Warning("[Tweakables] \"" + key + "\" is malformed (" + why + "); the values in use are kept");
}

// Changes no field itself; the readers keep the old value by returning without writing.
void TweakablesText::Refuse(const std::string& key, const std::string& why) const {
    LogMalformed(key, why);
    if (m_Source) m_Source->KeepLastGoodValue(std::string(kDataSetName) + "/" + key);
}

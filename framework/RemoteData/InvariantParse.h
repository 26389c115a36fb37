// The text forms in which XML data sets write numbers and truth values, read the same on every
// device whatever its language: blanks around the value are allowed, group separators are not.
#pragma once

#include <optional>
#include <string_view>

namespace Kelvane::RemoteData {

class InvariantParse {
public:
    // An optionally signed decimal integer that fits 32 bits ("42", " -7 ", "+3").
    static std::optional<int> Int32(std::string_view text);
    // An optionally signed decimal number with a point and an exponent ("4.5", "-.5", "1e3"); a
    // value beyond the single-precision range does not parse.
    static std::optional<float> Single(std::string_view text);
    // "true" or "false" in any letter case.
    static std::optional<bool> Boolean(std::string_view text);

    // Leading and trailing white space (tab, line ends, form feed, vertical tab, space) removed.
    static std::string_view Trim(std::string_view text);
};

}  // namespace Kelvane::RemoteData

// Reading the keys of the "tweakables" document that gameplay components parse for themselves: the
// key's text, and its comma and bar separated lists of numbers, in the invariant number forms.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Kelvane::RemoteData {
class cRemoteData;
}

class TweakablesText {
public:
    static constexpr const char* kDataSetName = "tweakables";

    // The trimmed text of the key's element; nullopt when the set holds no document, the key is
    // missing or its text is empty.
    static std::optional<std::string> Read(const Kelvane::RemoteData::cRemoteData& data, const std::string& key);
    // Whole numbers separated by `separator`; nullopt when any of them does not parse.
    static std::optional<std::vector<int>> Ints(const std::string& text, char separator = ',');
    static std::optional<int> Int(const std::string& text);
    static std::optional<float> Float(const std::string& text);
    // The text split at `separator`, parts trimmed.
    static std::vector<std::string> Split(const std::string& text, char separator);
    // The log line of a key that is rejected: the key, why, and that the values in use stay.
    static void LogMalformed(const std::string& key, const std::string& why);
};

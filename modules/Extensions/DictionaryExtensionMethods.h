// Small dictionary helpers: removing entries by a test without changing the map while it is being
// walked, and typed reads and writes of maps from string to any value (decoded JSON and the like).
#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class DictionaryExtensionMethods {
public:
    // Removes every entry for which match(key, value) is true. The keys are copied first, so the
    // map is never changed while it is being walked.
    template <typename Map, typename Match>
    static void RemoveAll(Map& dict, Match match) {
        std::vector<typename Map::key_type> keys;
        keys.reserve(dict.size());
        for (const auto& entry : dict) keys.push_back(entry.first);
        for (const auto& key : keys) {
            auto it = dict.find(key);
            if (it != dict.end() && match(it->first, it->second)) dict.erase(it);
        }
    }

    // The value under `key` as T. Throws std::out_of_range for a missing key and
    // std::bad_any_cast for a value of another type.
    template <typename T>
    static T Get(const std::map<std::string, std::any>& dictionary, const std::string& key) {
        return std::any_cast<T>(dictionary.at(key));
    }

    // True and the value when the key is present and holds a T; otherwise false and T's default.
    template <typename T>
    static bool TryGet(const std::map<std::string, std::any>& dictionary, const std::string& key, T& value) {
        auto it = dictionary.find(key);
        if (it != dictionary.end())
            if (const T* v = std::any_cast<T>(&it->second)) {
                value = *v;
                return true;
            }
        value = T{};
        return false;
    }

    template <typename T>
    static void Set(std::map<std::string, std::any>& dictionary, const std::string& key, T value) {
        dictionary[key] = std::move(value);
    }
};

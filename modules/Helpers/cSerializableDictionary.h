// A dictionary that the engine's field serialisation can store: before a write it mirrors its
// entries into two parallel lists, after a read it rebuilds itself from them. Between those two
// callbacks the dictionary is the truth and the lists may be stale.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

template <typename K, typename V>
class cSerializableDictionary : public std::map<K, V> {
public:
    std::vector<K> keys;
    std::vector<V> values;

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // std::runtime_error when the lists differ in length (the dictionary is then empty);
    // std::invalid_argument for a repeated key.
    void OnAfterDeserialize() {
        this->clear();
        if (keys.size() != values.size())
            throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                                     std::to_string(values.size()) +
                                     " values after deserialization. Make sure that both key and value types are "
                                     "serializable.");
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!this->emplace(keys[i], values[i]).second)
                throw std::invalid_argument("An item with the same key has already been added.");
    }
};

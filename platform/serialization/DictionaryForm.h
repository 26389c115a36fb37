// The platform dictionary's stream form, as its own serialisation writes it: "Version",
// "Comparer" (the shared default equality comparer of the key type), "HashSize" and, unless the
// dictionary is empty, "KeyValuePairs" (an array of key-value pair values with members key and
// value). One form per dictionary class; the class itself may be a program class.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/serialization/Graph.h"
#include "platform/serialization/MemberAccess.h"

namespace serialization {

class DictionaryForm {
public:
    enum class Kind { String, Int32 };

    // `library` empty means a platform class.
    DictionaryForm(std::string className, std::string library, Kind key, Kind value);

    const std::string& ClassName() const { return m_withPairs.name; }

    // `entries` is any range of pairs of std::string or std::int32_t, in enumeration order.
    template <typename Range>
    Node& Build(Graph& graph, const Range& entries) const {
        std::uint32_t count = 0;
        for (const auto& entry : entries) {
            (void)entry;
            ++count;
        }
        Node& dict = Begin(graph, count);
        if (count == 0) return dict;
        Node& pairs = *dict.values[3].GetNode();
        std::uint32_t i = 0;
        for (const auto& [key, value] : entries) {
            Node& pair = graph.AddClass(m_pair, true);
            pair.values[0] = ToValue(graph, key);
            pair.values[1] = ToValue(graph, value);
            pairs.values[i++] = Value::Of(&pair);
        }
        return dict;
    }

    // Calls onPair(key, value) for each pair in stream order, keys and values converted to K and
    // V (std::string or std::int32_t). A node of another class, a malformed pair or a null key is
    // a SerializationException; a null string value reads as empty.
    template <typename K, typename V, typename F>
    void Read(const Node& dict, F&& onPair) const {
        const Node* pairs = Pairs(dict);
        if (pairs == nullptr) return;
        for (const Value& element : pairs->values) {
            const Node& pair = Pair(element);
            onPair(Convert<K>(pair.values[0], true), Convert<V>(pair.values[1], false));
        }
    }

private:
    Node& Begin(Graph& graph, std::uint32_t count) const;
    const Node* Pairs(const Node& dict) const;
    const Node& Pair(const Value& element) const;

    static Value ToValue(Graph& graph, const std::string& text) { return Value::Of(&graph.AddString(text)); }
    static Value ToValue(Graph&, std::int32_t n) { return Value::Int32(n); }

    template <typename T>
    static T Convert(const Value& value, bool isKey) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (isKey && value.IsNull()) throw SerializationException("a dictionary key is null");
            return MemberAccess::Text(value);
        } else {
            static_assert(std::is_same_v<T, std::int32_t>);
            return value.AsInt32();
        }
    }

    ClassInfo m_withPairs;
    ClassInfo m_empty;
    ClassInfo m_pair;
    ClassInfo m_comparer;
    MemberType m_pairElement;
};

}  // namespace serialization

// Helpers for the serialiser's tests: binders that accept every class (counting their calls),
// hex rendering of byte streams, and a small graph that uses every kind of record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/BoundType.h"
#include "platform/serialization/Graph.h"
#include "platform/serialization/SerializationBinder.h"

namespace serialization::testing {

inline const BoundType& AnyType() {
    static const BoundType type{"any"};
    return type;
}

class AnyBinder : public SerializationBinder {
public:
    const BoundType* BindToType(std::string_view library, std::string_view typeName) override {
        calls.push_back(std::string(library) + "|" + std::string(typeName));
        return &AnyType();
    }
    std::vector<std::string> calls;
};

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    auto nibble = [](char c) { return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10); };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (hex[i] == ' ') {
            --i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    }
    return out;
}

// A graph with every record kind the writer emits: libraries, class records and their repeats,
// a platform class, strings written once and referenced, a value type in place, a cycle of
// references, primitive arrays, arrays of strings with runs of nulls, arrays of boxed values and
// of value types, the generic list and dictionary forms.
Graph RichGraph();

}  // namespace serialization::testing

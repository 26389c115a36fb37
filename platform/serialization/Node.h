// One object of a graph: a class instance (with its members' values), a string, an array of
// primitives (kept as the stream's little-endian bytes, so reading and writing are copies), or an
// array of objects, strings or class instances. Nodes live in, and are owned by, a Graph.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/serialization/BoundType.h"
#include "platform/serialization/ClassInfo.h"
#include "platform/serialization/Value.h"

namespace serialization {

enum class NodeKind : std::uint8_t { Class, String, PrimitiveArray, Array };

class Node {
public:
    NodeKind kind = NodeKind::Class;
    std::uint32_t index = 0;  // position in the owning graph
    std::int32_t id = 0;      // the object id read from a stream (0 for built nodes)

    // Class: its metadata, the type a reader bound it to, whether it is a value written in place.
    const ClassInfo* info = nullptr;
    const BoundType* type = nullptr;
    bool valueType = false;
    // Class: member values in the order of info->memberNames. Array: the elements.
    std::vector<Value> values;

    // String.
    std::string text;

    // PrimitiveArray: element type, element count and the elements' bytes.
    PrimitiveType elementPrimitive = PrimitiveType::None;
    std::uint32_t length = 0;
    std::vector<std::uint8_t> bytes;

    // Array: how the elements are typed.
    const MemberType* elementType = nullptr;

    // Set by the reader when a surrogate replaced this object (the replacement may be null).
    bool replaced = false;
    Node* replacement = nullptr;

    bool IsClass(std::string_view name) const { return kind == NodeKind::Class && info->name == name; }

    // The value of a class member by name; null when the class has no such member.
    const Value* Member(std::string_view member) const {
        if (kind != NodeKind::Class) return nullptr;
        const int i = info->FindMember(member);
        return i < 0 ? nullptr : &values[static_cast<std::size_t>(i)];
    }
    Value* Member(std::string_view member) {
        return const_cast<Value*>(static_cast<const Node*>(this)->Member(member));
    }
    void SetMember(std::string_view member, Value value) {
        if (Value* slot = Member(member)) *slot = value;
    }

    // A primitive array's elements copied out as T; the element type must be `type`.
    template <typename T>
    std::vector<T> Elements(PrimitiveType type) const {
        static_assert(std::is_arithmetic_v<T>);
        if (kind != NodeKind::PrimitiveArray || elementPrimitive != type || FixedSize(type) != sizeof(T)) {
            throw SerializationException("an array has the wrong element type");
        }
        std::vector<T> out(length);
        if constexpr (std::is_same_v<T, bool>) {
            for (std::uint32_t i = 0; i < length; ++i) out[i] = bytes[i] != 0;
        } else if (length != 0) {
            std::memcpy(out.data(), bytes.data(), bytes.size());
        }
        return out;
    }

    // Fills a primitive array's bytes from values of T (the node's length and type already set).
    template <typename T>
    void SetElements(std::span<const T> items) {
        static_assert(std::is_arithmetic_v<T>);
        if constexpr (std::is_same_v<T, bool>) {
            for (std::size_t i = 0; i < items.size(); ++i) bytes[i] = items[i] ? 1 : 0;
        } else if (!items.empty()) {
            std::memcpy(bytes.data(), items.data(), items.size() * sizeof(T));
        }
    }
};

}  // namespace serialization

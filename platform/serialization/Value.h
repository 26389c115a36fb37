// One member value or array element of an object graph: null, a primitive (kept as its bit
// pattern with its primitive type), or a reference to another node of the graph.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/serialization/NrbfFormat.h"
#include "platform/serialization/SerializationException.h"

namespace serialization {

class Node;

class Value {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Object };

    Value() = default;
    static Value Null() { return {}; }
    static Value Of(Node* node) {
        Value v;
        if (node != nullptr) {
            v.m_kind = Kind::Object;
            v.m_node = node;
        }
        return v;
    }
    static Value Boolean(bool b) { return Bits(PrimitiveType::Boolean, b ? 1u : 0u); }
    static Value Byte(std::uint8_t n) { return Bits(PrimitiveType::Byte, n); }
    static Value Int16(std::int16_t n) {
        return Bits(PrimitiveType::Int16, static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
    }
    static Value Int32(std::int32_t n) {
        return Bits(PrimitiveType::Int32, static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
    }
    static Value Int64(std::int64_t n) { return Bits(PrimitiveType::Int64, static_cast<std::uint64_t>(n)); }
    static Value Single(float f) { return Bits(PrimitiveType::Single, std::bit_cast<std::uint32_t>(f)); }
    static Value Double(double d) { return Bits(PrimitiveType::Double, std::bit_cast<std::uint64_t>(d)); }
    // Any primitive from its raw bits: sign-extended for signed types, the IEEE bits for floats,
    // the code point for Char.
    static Value Bits(PrimitiveType type, std::uint64_t bits) {
        Value v;
        v.m_kind = Kind::Primitive;
        v.m_primitive = type;
        v.m_bits = bits;
        return v;
    }

    Kind GetKind() const { return m_kind; }
    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsPrimitive() const { return m_kind == Kind::Primitive; }
    bool IsObject() const { return m_kind == Kind::Object; }
    PrimitiveType Primitive() const { return m_primitive; }
    std::uint64_t RawBits() const { return m_bits; }
    Node* GetNode() const { return m_node; }

    // Typed reads; a value of another kind or primitive type is a SerializationException.
    bool AsBoolean() const { return Expect(PrimitiveType::Boolean) != 0; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(Expect(PrimitiveType::Int32)); }
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(Expect(PrimitiveType::Int64)); }
    float AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(Expect(PrimitiveType::Single))); }
    double AsDouble() const { return std::bit_cast<double>(Expect(PrimitiveType::Double)); }

    void SetNode(Node* node) {
        m_kind = node != nullptr ? Kind::Object : Kind::Null;
        m_node = node;
    }

private:
    std::uint64_t Expect(PrimitiveType type) const {
        if (m_kind != Kind::Primitive || m_primitive != type) {
            throw SerializationException("a value has the wrong type");
        }
        return m_bits;
    }

    Kind m_kind = Kind::Null;
    PrimitiveType m_primitive = PrimitiveType::None;
    std::uint64_t m_bits = 0;
    Node* m_node = nullptr;
};

}  // namespace serialization

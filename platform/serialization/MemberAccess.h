// Checked reads of a class node's members for code that turns a graph read from a stream into
// program objects. A missing member yields the fallback (streams of older or newer versions may
// lack or add members); a member of the wrong shape is a SerializationException.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serialization/Node.h"

namespace serialization {

class MemberAccess {
public:
    static std::int32_t Int32(const Node& obj, std::string_view member, std::int32_t fallback);
    static bool Boolean(const Node& obj, std::string_view member, bool fallback);
    static float Single(const Node& obj, std::string_view member, float fallback);

    // The object a member refers to; null when the member is missing or null.
    static const Node* Object(const Node& obj, std::string_view member);
    // The same, but the object must be an instance of `className`.
    static const Node* Instance(const Node& obj, std::string_view member, std::string_view className);
    // The same, but the object must be an array of `type`.
    static const Node* PrimitiveArray(const Node& obj, std::string_view member, PrimitiveType type);

    // A string value: the text, or empty for null. Anything else is refused.
    static std::string Text(const Value& value);
};

}  // namespace serialization

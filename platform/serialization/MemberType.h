// How a class member or an array element is typed in a stream: its binary type, plus the
// primitive type for primitives and primitive arrays, or the class name (and library) for classes.
#pragma once

#include <string>
#include <utility>

#include "platform/serialization/NrbfFormat.h"

namespace serialization {

struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    std::string library;

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
    static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
    static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static MemberType Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
    }

    bool operator==(const MemberType&) const = default;
};

}  // namespace serialization

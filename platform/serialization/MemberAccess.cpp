/*
 * Looks up members of a class node by name and throws when a value has another shape than the
 * caller asked for. The scalar readers test the stored primitive type exactly, with no widening or
 * conversion. Instance and PrimitiveArray build on Object, so they share its treatment of missing
 * and null members and add their own test of the node.
 */
#include "platform/serialization/MemberAccess.h"

namespace serialization {
namespace {

[[noreturn]] void Wrong(std::string_view member, std::string_view what) {
    throw SerializationException("member " + std::string(member) + " is not " + std::string(what));
}

}  // namespace

std::int32_t MemberAccess::Int32(const Node& obj, std::string_view member, std::int32_t fallback) {
    const Value* v = obj.Member(member);
    if (v == nullptr) return fallback;
    // The fallback covers absence alone: a member that is present with another type throws.
    if (!v->IsPrimitive() || v->Primitive() != PrimitiveType::Int32) Wrong(member, "a 32-bit integer");
    return v->AsInt32();
}

bool MemberAccess::Boolean(const Node& obj, std::string_view member, bool fallback) {
    const Value* v = obj.Member(member);
    if (v == nullptr) return fallback;
    if (!v->IsPrimitive() || v->Primitive() != PrimitiveType::Boolean) Wrong(member, "a truth value");
    return v->AsBoolean();
}

float MemberAccess::Single(const Node& obj, std::string_view member, float fallback) {
    const Value* v = obj.Member(member);
    if (v == nullptr) return fallback;
    if (!v->IsPrimitive() || v->Primitive() != PrimitiveType::Single) Wrong(member, "a single-precision float");
    return v->AsSingle();
}

const Node* MemberAccess::Object(const Node& obj, std::string_view member) {
    const Value* v = obj.Member(member);
    // Missing and null both come back as null, so a caller that must tell them apart has to use
    // Member itself.
    if (v == nullptr || v->IsNull()) return nullptr;
    if (!v->IsObject()) Wrong(member, "an object");
    return v->GetNode();
}

const Node* MemberAccess::Instance(const Node& obj, std::string_view member, std::string_view className) {
    const Node* node = Object(obj, member);
    // IsClass compares the name and not the library, and is false for strings and arrays, which
    // therefore throw as well.
    if (node != nullptr && !node->IsClass(className)) Wrong(member, className);
    return node;
}

const Node* MemberAccess::PrimitiveArray(const Node& obj, std::string_view member, PrimitiveType type) {
    const Node* node = Object(obj, member);
    if (node != nullptr && (node->kind != NodeKind::PrimitiveArray || node->elementPrimitive != type)) {
        Wrong(member, "an array of the expected primitive type");
    }
    return node;
}

std::string MemberAccess::Text(const Value& value) {
    if (value.IsNull()) return {};
    if (!value.IsObject() || value.GetNode()->kind != NodeKind::String) {
        throw SerializationException("a value is not a string");
    }
    return value.GetNode()->text;
}

}  // namespace serialization

/*
 * Converts between C++ vectors and the three-member class node that stands for a list in the
 * stream. Build creates the list node and its backing array in the caller's graph; the read
 * methods check the class name, fetch the array and let Size decide how many of its elements
 * count. The metadata sits in function-local statics, since graph nodes keep pointers to it.
 */
#include "platform/serialization/ListForm.h"

#include "platform/serialization/MemberAccess.h"
#include "platform/serialization/SystemTypeNames.h"

namespace serialization {
namespace {

ClassInfo MakeList(std::string_view element, MemberType items) {
    ClassInfo info;
    info.name = SystemTypeNames::ListOf(element);
    info.memberNames = {"_items", "_size", "_version"};
    info.memberTypes = {std::move(items), MemberType::Primitive(PrimitiveType::Int32),
                        MemberType::Primitive(PrimitiveType::Int32)};
    return info;
}

const MemberType& StringElement() {
    static const MemberType type = MemberType::String();
    return type;
}

}  // namespace

const ClassInfo& ListForm::Int32List() {
    static const ClassInfo info = MakeList(SystemTypeNames::kInt32, MemberType::PrimitiveArray(PrimitiveType::Int32));
    return info;
}

const ClassInfo& ListForm::StringList() {
    static const ClassInfo info = MakeList(SystemTypeNames::kString, MemberType::StringArray());
    return info;
}

Node& ListForm::Build(Graph& graph, std::span<const std::int32_t> items) {
    Node& list = graph.AddClass(Int32List());
    const auto size = static_cast<std::int32_t>(items.size());
    list.values[0] = Value::Of(&graph.AddPrimitiveArray(PrimitiveType::Int32, items));
    list.values[1] = Value::Int32(size);
    // The version is set to the item count as well; the read methods here do not look at it.
    list.values[2] = Value::Int32(size);
    return list;
}

Node& ListForm::Build(Graph& graph, const std::vector<std::string>& items) {
    Node& list = graph.AddClass(StringList());
    Node& array = graph.AddArray(StringElement(), static_cast<std::uint32_t>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) array.values[i] = Value::Of(&graph.AddString(items[i]));
    const auto size = static_cast<std::int32_t>(items.size());
    list.values[0] = Value::Of(&array);
    list.values[1] = Value::Int32(size);
    list.values[2] = Value::Int32(size);
    return list;
}

// A missing _size counts as 0 and gives an empty list. The sign is tested before the cast, which
// would turn -1 into 4294967295. With a capacity of 4, a _size of 3 is accepted and 5 throws.
std::uint32_t ListForm::Size(const Node& list, const Node* items, std::uint32_t capacity) {
    const std::int32_t size = MemberAccess::Int32(list, "_size", 0);
    if (size < 0 || static_cast<std::uint32_t>(size) > capacity || (items == nullptr && size != 0)) {
        throw SerializationException("a list whose size does not fit its items");
    }
    return static_cast<std::uint32_t>(size);
}

std::vector<std::int32_t> ListForm::ReadInt32(const Node& list) {
    if (!list.IsClass(Int32List().name)) throw SerializationException("not a list of 32-bit integers");
    const Node* items = MemberAccess::PrimitiveArray(list, "_items", PrimitiveType::Int32);
    std::vector<std::int32_t> out;
    if (items != nullptr) out = items->Elements<std::int32_t>(PrimitiveType::Int32);
    // Size returns at most out.size(), so this can cut off spare capacity but adds no elements.
    out.resize(Size(list, items, static_cast<std::uint32_t>(out.size())));
    return out;
}

std::vector<std::string> ListForm::ReadStrings(const Node& list) {
    if (!list.IsClass(StringList().name)) throw SerializationException("not a list of strings");
    const Node* items = MemberAccess::Object(list, "_items");
    if (items != nullptr && items->kind != NodeKind::Array) throw SerializationException("list items are not an array");
    const std::uint32_t size =
        Size(list, items, items != nullptr ? static_cast<std::uint32_t>(items->values.size()) : 0);
    std::vector<std::string> out;
    out.reserve(size);
    // Stops at size, so spare slots past it are not examined. With null items size is 0, and the
    // pointer is not dereferenced.
    for (std::uint32_t i = 0; i < size; ++i) out.push_back(MemberAccess::Text(items->values[i]));
    return out;
}

}  // namespace serialization

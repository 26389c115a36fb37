#include "platform/serialization/Graph.h"

#include <utility>

namespace serialization {

Node& Graph::NewNode(NodeKind kind) {
    Node& node = m_nodes.emplace_back();
    node.kind = kind;
    node.index = static_cast<std::uint32_t>(m_nodes.size() - 1);
    return node;
}

Node& Graph::AddClass(const ClassInfo& info, bool valueType) {
    Node& node = NewNode(NodeKind::Class);
    node.info = &info;
    node.valueType = valueType;
    node.values.resize(info.memberNames.size());
    return node;
}

Node& Graph::AddString(std::string text) {
    Node& node = NewNode(NodeKind::String);
    node.text = std::move(text);
    return node;
}

Node& Graph::AddPrimitiveArray(PrimitiveType type, std::uint32_t length) {
    const std::size_t size = FixedSize(type);
    if (size == 0) throw SerializationException("arrays of that primitive type are not supported");
    Node& node = NewNode(NodeKind::PrimitiveArray);
    node.elementPrimitive = type;
    node.length = length;
    node.bytes.resize(size * length);
    return node;
}

Node& Graph::AddArray(const MemberType& elementType, std::uint32_t length) {
    if (elementType.binary == BinaryType::Primitive) {
        throw SerializationException("arrays of primitives are primitive arrays");
    }
    Node& node = NewNode(NodeKind::Array);
    node.elementType = &elementType;
    node.values.resize(length);
    return node;
}

Node& Graph::Singleton(const ClassInfo& info) {
    for (auto& [key, node] : m_singletons) {
        if (key == &info) return *node;
    }
    Node& node = AddClass(info);
    m_singletons.emplace_back(&info, &node);
    return node;
}

const ClassInfo& Graph::Own(ClassInfo info) { return m_classes.emplace_back(std::move(info)); }

const MemberType& Graph::Own(MemberType type) { return m_types.emplace_back(std::move(type)); }

}  // namespace serialization

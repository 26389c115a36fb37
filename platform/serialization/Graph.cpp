/*
 * Constructs the nodes of an object graph one after another in raw memory chunks that double in
 * size, and destroys them with the graph. The Add methods go through NewNode, which numbers a node
 * by its position, and then fill in the part that suits its kind. Nodes hold plain pointers to
 * class and element metadata, so that metadata has to live as long as the graph; Own keeps it here
 * for callers with nothing longer-lived.
 */
#include "platform/serialization/Graph.h"

#include <bit>
#include <new>
#include <utility>

namespace serialization {

Graph::~Graph() { DestroyNodes(); }

Graph::Graph(Graph&& other) noexcept
    : m_chunks(std::move(other.m_chunks)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_classes(std::move(other.m_classes)),
      m_types(std::move(other.m_types)),
      m_singletons(std::move(other.m_singletons)),
      m_root(std::exchange(other.m_root, nullptr)) {
    other.m_chunks.clear();
}

Graph& Graph::operator=(Graph&& other) noexcept {
    if (this != &other) {
        // Runs before the chunks are replaced, because FreeChunk releases raw memory and would
        // skip the destructors of the nodes in it.
        DestroyNodes();
        m_chunks = std::move(other.m_chunks);
        other.m_chunks.clear();
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_classes = std::move(other.m_classes);
        m_types = std::move(other.m_types);
        m_singletons = std::move(other.m_singletons);
        m_root = std::exchange(other.m_root, nullptr);
    }
    return *this;
}

void Graph::DestroyNodes() {
    for (std::size_t i = 0; i < m_size; ++i) Slot(i).~Node();
    m_size = 0;
}

Node& Graph::Slot(std::size_t i) {
    // Chunk c starts at index 8 * (2^c - 1), that is 0, 8, 24, 56. For i = 30, 30 / 8 + 1 = 4 has
    // bit width 3, so the node is in chunk 2 at offset 30 - 24 = 6.
    const std::size_t chunk = static_cast<std::size_t>(std::bit_width(i / kFirstChunk + 1)) - 1;
    return m_chunks[chunk].get()[i - kFirstChunk * ((std::size_t{1} << chunk) - 1)];
}

Node& Graph::NewNode(NodeKind kind) {
    if (m_size == m_capacity) {
        const std::size_t chunk = kFirstChunk << m_chunks.size();
        m_chunks.emplace_back(static_cast<Node*>(::operator new(chunk * sizeof(Node))));
        m_capacity += chunk;
    }
    Node& node = *new (&Slot(m_size)) Node();
    node.kind = kind;
    // m_size grows once the node exists, so DestroyNodes runs destructors on constructed slots
    // alone.
    node.index = static_cast<std::uint32_t>(m_size++);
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
        // Matched by address, so two equal ClassInfo objects at different addresses get separate
        // nodes.
        if (key == &info) return *node;
    }
    Node& node = AddClass(info);
    m_singletons.emplace_back(&info, &node);
    return node;
}

const ClassInfo& Graph::Own(ClassInfo info) { return m_classes.emplace_back(std::move(info)); }

const MemberType& Graph::Own(MemberType type) { return m_types.emplace_back(std::move(type)); }

}  // namespace serialization

// An object graph as MS-NRBF carries it: nodes owned by the graph, one of them the root. The
// writer serialises a graph; the reader builds one. Node addresses stay valid while the graph
// lives, including across moves of the graph.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/serialization/ClassInfo.h"
#include "platform/serialization/MemberType.h"
#include "platform/serialization/Node.h"

namespace serialization {

class Graph {
public:
    Graph() = default;
    ~Graph();
    Graph(Graph&& other) noexcept;
    Graph& operator=(Graph&& other) noexcept;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // A class instance with one null value per member of `info`, which must outlive the graph
    // (a static constant, or metadata owned by this graph).
    Node& AddClass(const ClassInfo& info, bool valueType = false);
    Node& AddString(std::string text);
    // A primitive array of `length` zeroed elements; `type` must be fixed-width.
    Node& AddPrimitiveArray(PrimitiveType type, std::uint32_t length);
    template <typename T>
    Node& AddPrimitiveArray(PrimitiveType type, std::span<const T> items) {
        Node& node = AddPrimitiveArray(type, static_cast<std::uint32_t>(items.size()));
        node.SetElements(items);
        return node;
    }
    // An array of `length` null elements typed by `elementType` (which must outlive the graph).
    Node& AddArray(const MemberType& elementType, std::uint32_t length);

    // The single memberless instance of `info` in this graph (comparers are shared like this).
    Node& Singleton(const ClassInfo& info);

    // Metadata owned by the graph, for graphs built from streams.
    const ClassInfo& Own(ClassInfo info);
    const MemberType& Own(MemberType type);

    Node* Root() const { return m_root; }
    void SetRoot(Node* root) { m_root = root; }

    std::size_t Size() const { return m_size; }
    Node& At(std::size_t i) { return Slot(i); }
    const Node& At(std::size_t i) const { return const_cast<Graph*>(this)->Slot(i); }

private:
    // Nodes live in chunks of room for 8, 16, 32, ... nodes, constructed only when used, so small
    // graphs stay small, large ones take few allocations, and no node ever moves.
    static constexpr std::size_t kFirstChunk = 8;
    struct FreeChunk {
        void operator()(Node* chunk) const { ::operator delete(static_cast<void*>(chunk)); }
    };

    Node& NewNode(NodeKind kind);
    Node& Slot(std::size_t i);
    void DestroyNodes();

    std::vector<std::unique_ptr<Node, FreeChunk>> m_chunks;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::deque<ClassInfo> m_classes;
    std::deque<MemberType> m_types;
    std::vector<std::pair<const ClassInfo*, Node*>> m_singletons;
    Node* m_root = nullptr;
};

}  // namespace serialization

// The platform's generic list in its stream form: the system class List`1 of the element type
// with the members _items (the backing array, possibly longer than the list), _size, _version.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/serialization/Graph.h"

namespace serialization {

class ListForm {
public:
    static const ClassInfo& Int32List();
    static const ClassInfo& StringList();

    static Node& Build(Graph& graph, std::span<const std::int32_t> items);
    static Node& Build(Graph& graph, const std::vector<std::string>& items);

    // The first _size items; a node that is not such a list, or a _size outside the backing
    // array, is a SerializationException. A null string reads as empty.
    static std::vector<std::int32_t> ReadInt32(const Node& list);
    static std::vector<std::string> ReadStrings(const Node& list);

private:
    static std::uint32_t Size(const Node& list, const Node* items, std::uint32_t capacity);
};

}  // namespace serialization

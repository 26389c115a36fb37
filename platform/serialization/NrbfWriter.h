// Writes an object graph as an MS-NRBF stream: header, library records before the first class of
// each library, each object once (later uses are references), value types in place, repeated
// class metadata as ClassWithId, runs of nulls in arrays folded, message end.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/serialization/Graph.h"

namespace serialization {

class NrbfWriter {
public:
    // Appends the stream of the graph reachable from `root` to `out`. A primitive member whose
    // value does not have the member's primitive type is a SerializationException.
    static void Write(const Graph& graph, const Node& root, std::vector<std::uint8_t>& out);
    static std::vector<std::uint8_t> Write(const Graph& graph, const Node& root);
};

}  // namespace serialization

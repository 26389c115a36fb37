// Reads an MS-NRBF stream into an object graph. Every stream is treated as hostile: lengths and
// counts are checked against the bytes left before anything is allocated, nesting of values
// written in place is bounded, class metadata and libraries must be defined before they are used,
// every object id is unique and every reference must name an object of the stream. Each class
// record is bound through the binder (a refused class fails the read); a surrogate selector may
// then replace objects, and references to a replaced object see its replacement.
#pragma once

#include <cstdint>
#include <span>

#include "platform/serialization/Graph.h"
#include "platform/serialization/ISurrogateSelector.h"
#include "platform/serialization/SerializationBinder.h"

namespace serialization {

struct ReadOptions {
    explicit ReadOptions(SerializationBinder& binder_) : binder(&binder_) {}

    SerializationBinder* binder;
    ISurrogateSelector* surrogates = nullptr;
    // Values written in place inside values written in place; at least 17 reads back whatever the
    // writer writes.
    int maxDepth = 32;
};

class NrbfReader {
public:
    // The graph, whose root is the stream's root object (null when a surrogate replaced it by
    // null). Any fault of the stream is a SerializationException.
    static Graph Read(std::span<const std::uint8_t> bytes, const ReadOptions& options);
};

}  // namespace serialization

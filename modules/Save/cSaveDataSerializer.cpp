/*
 * Turns payloads into bytes and back with a graph as the middle step: a payload writes its own
 * graph, and cSaveDataTypes rebuilds one from the root that was read.
 */
#include "modules/Save/cSaveDataSerializer.h"

#include "modules/Save/cSaveDataTypes.h"
#include "modules/Save/cSaveDataUnknownBinder.h"
#include "modules/Save/cSaveDataUnknownSurrogateSelector.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace Varnel::SaveData {

std::vector<std::uint8_t> cSaveDataSerializer::Serialize(const cSaveDataComponent::cSaveData& payload) {
    serialization::Graph graph;
    // The root is a reference into the graph, so the graph has to stay alive until the writer is
    // done.
    const serialization::Node& root = payload.WriteGraph(graph);
    std::vector<std::uint8_t> out;
    // Only a starting capacity; longer output still grows.
    out.reserve(1024);
    serialization::NrbfWriter::Write(graph, root, out);
    return out;
}

std::unique_ptr<cSaveDataComponent::cSaveData> cSaveDataSerializer::DeserializeTolerant(
    std::span<const std::uint8_t> bytes) {
    cSaveDataUnknownBinder binder;
    cSaveDataUnknownSurrogateSelector selector;
    serialization::ReadOptions options(binder);
    // The options keep a pointer to the selector, so the selector must outlive the read.
    options.surrogates = &selector;
    const serialization::Graph graph = serialization::NrbfReader::Read(bytes, options);
    return cSaveDataTypes::ToSaveData(graph.Root());
}

std::unique_ptr<cSaveDataComponent::cSaveData> cSaveDataSerializer::DeserializeStrict(
    std::span<const std::uint8_t> bytes) {
    serialization::RegistryBinder binder(cSaveDataTypes::Registry());
    const serialization::Graph graph = serialization::NrbfReader::Read(bytes, serialization::ReadOptions(binder));
    return cSaveDataTypes::ToSaveData(graph.Root());
}

}  // namespace Varnel::SaveData

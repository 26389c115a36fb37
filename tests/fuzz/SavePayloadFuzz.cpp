// Feeds arbitrary bytes to the two readers of save payloads: the tolerant one that plain files are
// read with and the strict one of encrypted files and copies. A stream either reads as one of the
// five payload classes or is refused with a SerializationException; a payload that reads writes
// back to a stream that the strict reader takes to the same payload class and the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "modules/Save/cSaveDataSerializer.h"
#include "platform/serialization/SerializationException.h"

using Varnel::SaveData::cSaveDataComponent;
using Varnel::SaveData::cSaveDataSerializer;

namespace {

using Reader = std::unique_ptr<cSaveDataComponent::cSaveData> (*)(std::span<const std::uint8_t>);

void RoundTrip(Reader read, std::span<const std::uint8_t> bytes) {
    std::unique_ptr<cSaveDataComponent::cSaveData> payload;
    try {
        payload = read(bytes);
    } catch (const serialization::SerializationException&) {
        return;
    }
    if (!payload) return;
    const std::vector<std::uint8_t> written = cSaveDataSerializer::Serialize(*payload);
    const auto again = cSaveDataSerializer::DeserializeStrict(written);
    if (!again || &again->Type() != &payload->Type()) std::abort();
    if (cSaveDataSerializer::Serialize(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    RoundTrip(&cSaveDataSerializer::DeserializeTolerant, bytes);
    RoundTrip(&cSaveDataSerializer::DeserializeStrict, bytes);
    return 0;
}

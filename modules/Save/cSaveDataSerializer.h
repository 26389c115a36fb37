// Payloads to MS-NRBF bytes and back. Plain files are read with the unknown-type binder and
// surrogate (an unknown class reads as null); encrypted files and in-memory copies are read with
// the exact binder, so an unknown class fails the read. Every read goes through the bounded reader.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "modules/Save/cSaveDataComponent.h"

namespace Varnel::SaveData {

class cSaveDataSerializer {
public:
    static std::vector<std::uint8_t> Serialize(const cSaveDataComponent::cSaveData& payload);
    // Null when the stream's root is missing or not a payload; a damaged or refused stream is a
    // SerializationException.
    static std::unique_ptr<cSaveDataComponent::cSaveData> DeserializeTolerant(std::span<const std::uint8_t> bytes);
    static std::unique_ptr<cSaveDataComponent::cSaveData> DeserializeStrict(std::span<const std::uint8_t> bytes);
};

}  // namespace Varnel::SaveData

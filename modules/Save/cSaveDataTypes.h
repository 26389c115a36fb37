// Every class a save file may hold, as the stream names it: the payloads, their value types and
// dictionaries, and the platform's list, pair and comparer forms. This is the reader's allow-list;
// it also turns the root of a graph read from a file into the payload it stands for.
#pragma once

#include <memory>
#include <string_view>

#include "modules/Save/cSaveDataComponent.h"
#include "platform/serialization/Node.h"
#include "platform/serialization/TypeRegistry.h"

namespace Varnel::SaveData {

class cSaveDataTypes {
public:
    // The library record that names the game's code library in every save file. Files written by
    // every version must keep reading, so it never changes.
    static constexpr std::string_view kLibrary = "RunningBack, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static const serialization::TypeRegistry& Registry();

    // The payload that a graph's root stands for; null when there is no root or it is not a payload
    // class. A root whose members have the wrong shape is a SerializationException.
    static std::unique_ptr<cSaveDataComponent::cSaveData> ToSaveData(const serialization::Node* root);
};

}  // namespace Varnel::SaveData

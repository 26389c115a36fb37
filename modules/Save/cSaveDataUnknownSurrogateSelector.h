// The surrogate selector of plain save files, and its own surrogate: objects of
// cSaveDataUnknownType are read as null, every other object as it is.
#pragma once

#include "platform/serialization/ISerializationSurrogate.h"
#include "platform/serialization/ISurrogateSelector.h"

namespace Varnel::SaveData {

class cSaveDataUnknownSurrogateSelector : public serialization::ISurrogateSelector,
                                          public serialization::ISerializationSurrogate {
public:
    void ChainSelector(serialization::ISurrogateSelector*) override {}
    serialization::ISurrogateSelector* GetNextSelector() override { return nullptr; }
    serialization::ISerializationSurrogate* GetSurrogate(const serialization::BoundType* type,
                                                         serialization::ISurrogateSelector*& selector) override;
    void GetObjectData(const serialization::Node&, serialization::Node&) override {}
    serialization::Node* SetObjectData(serialization::Node& obj, serialization::ISurrogateSelector* selector) override;
};

}  // namespace Varnel::SaveData

// The binder of plain save files: a class is looked up by its name alone among the save files'
// own classes; an unknown one is logged and bound to cSaveDataUnknownType.
#pragma once

#include "platform/serialization/SerializationBinder.h"

namespace Varnel::SaveData {

class cSaveDataUnknownBinder : public serialization::SerializationBinder {
public:
    const serialization::BoundType* BindToType(std::string_view assemblyname, std::string_view typeName) override;
};

}  // namespace Varnel::SaveData

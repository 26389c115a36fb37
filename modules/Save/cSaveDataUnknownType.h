// Stands for any class a save file names that the program does not know.
#pragma once

#include "platform/serialization/BoundType.h"

namespace Varnel::SaveData {

class cSaveDataUnknownType {
public:
    static const serialization::BoundType& StaticType();
};

}  // namespace Varnel::SaveData

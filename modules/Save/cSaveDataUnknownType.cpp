/*
 * Holds one shared descriptor, whose address other code compares to recognise the type.
 */
#include "modules/Save/cSaveDataUnknownType.h"

namespace Varnel::SaveData {

const serialization::BoundType& cSaveDataUnknownType::StaticType() {
    static const serialization::BoundType type{"Varnel.SaveData.cSaveDataUnknownType"};
    return type;
}

}  // namespace Varnel::SaveData

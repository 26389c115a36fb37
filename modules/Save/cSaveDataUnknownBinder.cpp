/*
 * Turns a class name into a descriptor and ignores the library name; the result is never null,
 * because the descriptor of cSaveDataUnknownType takes the place of a failed lookup.
 */
#include "modules/Save/cSaveDataUnknownBinder.h"

#include <string>

#include "modules/Save/cSaveDataTypes.h"
#include "modules/Save/cSaveDataUnknownType.h"
#include "platform/engine/Log.h"

namespace Varnel::SaveData {

const serialization::BoundType* cSaveDataUnknownBinder::BindToType(std::string_view, std::string_view typeName) {
    if (const serialization::BoundType* type = cSaveDataTypes::Registry().FindByName(typeName)) return type;
    engine::Log::Error("SaveData unknown type: " + std::string(typeName));
    return &cSaveDataUnknownType::StaticType();
}

}  // namespace Varnel::SaveData

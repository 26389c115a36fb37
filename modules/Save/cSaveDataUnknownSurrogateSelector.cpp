/*
 * Steps in for one type only: GetSurrogate recognises its descriptor by address and offers this
 * object as both selector and surrogate, and SetObjectData then replaces the object with null.
 */
#include "modules/Save/cSaveDataUnknownSurrogateSelector.h"

#include "modules/Save/cSaveDataUnknownType.h"
#include "platform/serialization/Node.h"

namespace Varnel::SaveData {

serialization::ISerializationSurrogate* cSaveDataUnknownSurrogateSelector::GetSurrogate(
    const serialization::BoundType* type, serialization::ISurrogateSelector*& selector) {
    // The selector argument is left untouched for other types.
    if (type != &cSaveDataUnknownType::StaticType()) return nullptr;
    selector = this;
    return this;
}

serialization::Node* cSaveDataUnknownSurrogateSelector::SetObjectData(serialization::Node& obj,
                                                                      serialization::ISurrogateSelector*) {
    if (obj.type != nullptr && obj.type->IsA(&cSaveDataUnknownType::StaticType())) return nullptr;
    return &obj;
}

}  // namespace Varnel::SaveData

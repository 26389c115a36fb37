// The reader's hook from a (library, class name) pair read from a stream to a program type.
// Returning null refuses the class, which fails the read.
#pragma once

#include <string_view>

#include "platform/serialization/BoundType.h"

namespace serialization {

class SerializationBinder {
public:
    virtual ~SerializationBinder() = default;
    // `library` is empty for the platform's own classes, which have no library record.
    virtual const BoundType* BindToType(std::string_view library, std::string_view typeName) = 0;
};

}  // namespace serialization

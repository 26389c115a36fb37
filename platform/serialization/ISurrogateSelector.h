// Chooses the surrogate, if any, for the objects of a bound type while reading. Selectors can be
// chained; the reader asks the first one and takes the surrogate and selector it answers with.
#pragma once

#include "platform/serialization/BoundType.h"

namespace serialization {

class ISerializationSurrogate;

class ISurrogateSelector {
public:
    virtual ~ISurrogateSelector() = default;
    virtual void ChainSelector(ISurrogateSelector* selector) = 0;
    virtual ISurrogateSelector* GetNextSelector() = 0;
    // Null when objects of `type` are read as they are; `selector` is set to the answering one.
    virtual ISerializationSurrogate* GetSurrogate(const BoundType* type, ISurrogateSelector*& selector) = 0;
};

}  // namespace serialization

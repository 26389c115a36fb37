/*
 * Spells closed generic type names from their argument names. Argument brackets each one with the
 * core library's qualifier, so only core library types fit as arguments.
 */
#include "platform/serialization/SystemTypeNames.h"

namespace serialization {

std::string SystemTypeNames::Argument(std::string_view type) {
    std::string out = "[";
    out += type;
    out += ", ";
    out += kCoreLibrary;
    out += "]";
    return out;
}

std::string SystemTypeNames::ListOf(std::string_view element) {
    return "System.Collections.Generic.List`1[" + Argument(element) + "]";
}

// The bracketed arguments are joined by a comma without a space.
std::string SystemTypeNames::KeyValuePairOf(std::string_view key, std::string_view value) {
    return "System.Collections.Generic.KeyValuePair`2[" + Argument(key) + "," + Argument(value) + "]";
}

std::string SystemTypeNames::EqualityComparerOf(std::string_view key) {
    return "System.Collections.Generic.GenericEqualityComparer`1[" + Argument(key) + "]";
}

}  // namespace serialization

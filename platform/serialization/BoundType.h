// A program type that a class name in a stream may be bound to. Types are static descriptors;
// identity is the descriptor's address, and `base` links a class to the class it derives from.
#pragma once

#include <string_view>

namespace serialization {

struct BoundType {
    std::string_view name;
    const BoundType* base = nullptr;

    // True when this type is `other` or derives from it.
    bool IsA(const BoundType* other) const {
        for (const BoundType* t = this; t != nullptr; t = t->base) {
            if (t == other) return true;
        }
        return false;
    }
};

}  // namespace serialization

// The metadata of one class as a stream carries it: name, library, member names and types.
// Objects share one ClassInfo per class; the payload classes keep theirs as static constants.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/MemberType.h"

namespace serialization {

struct ClassInfo {
    std::string name;
    std::string library;  // empty for the platform's own (system) classes
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // one per member name

    bool IsSystemClass() const { return library.empty(); }

    // Index of the first member with that name, or -1.
    int FindMember(std::string_view member) const {
        for (std::size_t i = 0; i < memberNames.size(); ++i) {
            if (memberNames[i] == member) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace serialization

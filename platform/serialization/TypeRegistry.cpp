/*
 * Keeps registrations in a list and scans it from the front on lookup. Add does not check for
 * duplicates, so the earliest match wins.
 */
#include "platform/serialization/TypeRegistry.h"

#include <utility>

namespace serialization {

void TypeRegistry::Add(std::string library, std::string name, const BoundType& type) {
    m_entries.push_back({std::move(library), std::move(name), &type});
}

const BoundType* TypeRegistry::Find(std::string_view library, std::string_view name) const {
    for (const Entry& e : m_entries) {
        if (e.name == name && e.library == library) return e.type;
    }
    return nullptr;
}

// When several libraries share the name, the order of the Add calls decides.
const BoundType* TypeRegistry::FindByName(std::string_view name) const {
    for (const Entry& e : m_entries) {
        if (e.name == name) return e.type;
    }
    return nullptr;
}

}  // namespace serialization

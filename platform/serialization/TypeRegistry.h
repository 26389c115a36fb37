// The program types that streams may name, by library and class name. The registry is the
// reader's allow-list: a class that is not registered cannot be bound by the registry's binder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/BoundType.h"
#include "platform/serialization/SerializationBinder.h"

namespace serialization {

class TypeRegistry {
public:
    // `library` is empty for a platform (system) class. `type` must outlive the registry.
    void Add(std::string library, std::string name, const BoundType& type);

    // The type registered under exactly that library and name; null when there is none.
    const BoundType* Find(std::string_view library, std::string_view name) const;
    // The type registered under that name in any library; null when there is none.
    const BoundType* FindByName(std::string_view name) const;

private:
    struct Entry {
        std::string library;
        std::string name;
        const BoundType* type;
    };
    std::vector<Entry> m_entries;
};

// Binds a class only to the type registered under its exact library and name.
class RegistryBinder : public SerializationBinder {
public:
    explicit RegistryBinder(const TypeRegistry& registry) : m_registry(registry) {}
    const BoundType* BindToType(std::string_view library, std::string_view typeName) override {
        return m_registry.Find(library, typeName);
    }

private:
    const TypeRegistry& m_registry;
};

}  // namespace serialization

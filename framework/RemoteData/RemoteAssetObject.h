// A data object whose fields a remote asset set may overwrite: it is known by its name (the asset
// key is that name + ".json") and takes the asset's JSON text over its fields, keeping the fields
// the text does not name.
#pragma once

#include <string>

#include "platform/engine/Object.h"

namespace Kelvane::RemoteData {

class RemoteAssetObject : public engine::Object {
public:
    explicit RemoteAssetObject(std::string name) : m_Name(std::move(name)) {}

    const std::string& name() const { return m_Name; }
    std::string ToString() const override { return m_Name; }

    // Overwrites the fields the JSON object names; throws for text that is not a JSON object.
    virtual void FromJsonOverwrite(const std::string& json) = 0;

private:
    std::string m_Name;
};

}  // namespace Kelvane::RemoteData

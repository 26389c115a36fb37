// The icon of one store item, set on the store manager's scene object.
#pragma once

#include <optional>
#include <string>

#include "modules/Store/cStoreIconTexture.h"

namespace Varnel::Store {

class cIAPIcons {
public:
    const std::string& GetSoomlaID() const { return m_SoomlaID; }
    const std::optional<cStoreIconTexture>& GetTexture() const { return m_Icon; }

    std::string m_SoomlaID;
    std::optional<cStoreIconTexture> m_Icon;
};

}  // namespace Varnel::Store

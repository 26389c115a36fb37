// The icons of one currency in three sizes, set on the store manager's scene object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modules/Store/cStoreIconTexture.h"

namespace Varnel::Store {

class cCurrencyIcons {
public:
    const std::string& GetCurrencyName() const { return m_CurrencyName; }
    const std::optional<cStoreIconTexture>& GetIconSmall() const { return m_IconSmall; }
    const std::optional<cStoreIconTexture>& GetIconMedium() const { return m_IconMedium; }
    const std::optional<cStoreIconTexture>& GetIconLarge() const { return m_IconLarge; }
    // Size 0 small, 1 medium, 2 large (cVurnStoreManager::eCurrencyIconSizes); nothing for another value.
    std::optional<cStoreIconTexture> GetCurrencyIcon(std::int32_t size) const {
        switch (size) {
            case 0: return m_IconSmall;
            case 1: return m_IconMedium;
            case 2: return m_IconLarge;
            default: return std::nullopt;
        }
    }

    std::string m_CurrencyName;
    std::optional<cStoreIconTexture> m_IconSmall;
    std::optional<cStoreIconTexture> m_IconMedium;
    std::optional<cStoreIconTexture> m_IconLarge;
};

}  // namespace Varnel::Store

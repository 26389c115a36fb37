// Stand-in: one item of the store's table as a plain record: what it is called, what it costs and
// in which currency, and how it is bought. Nothing is bought through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/purchasing/ProductType.h"

namespace Varnel::Store {

class cVurnStoreItem {
public:
    std::string m_ItemID;
    // A localisation term ("#" + name) for characters and stadiums.
    std::string m_Title;
    std::string m_Description;
    double m_Price = 0;
    std::string m_PriceText;
    std::string m_CurrencyCode;
    purchasing::ProductType m_Type = purchasing::ProductType::NonConsumable;
    // A real-money item: the currency it pays out; a virtual item: the currency it is paid in.
    std::optional<std::string> m_Currency;
    std::int32_t m_Reward = 0;
    bool m_Consumable = false;
    bool m_Virtual = false;
    bool m_IsPrize = false;
};

}  // namespace Varnel::Store

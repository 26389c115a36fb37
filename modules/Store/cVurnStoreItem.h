// One item of the store's table: what it is called, what it costs and in which currency, what a
// real-money purchase pays out, how it is bought, and the levels of an upgradeable item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/purchasing/ProductType.h"

namespace Varnel::Store {

class cVurnStoreItem {
public:
    // One level of an upgradeable item: what it costs, and in which currency.
    struct sUpgrade {
        std::string m_Currency;
        std::int32_t m_Amount = 0;
    };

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
    // The levels in the order they are bought; empty for an item that is not upgradeable.
    std::optional<std::vector<sUpgrade>> m_Upgrades;
};

}  // namespace Varnel::Store

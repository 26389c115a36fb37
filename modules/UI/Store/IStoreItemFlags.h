// What the tuning values say about how a store item is offered: its sale percentage and whether it
// is flagged best value or best seller. The game supplies it to the purchase buttons.
#pragma once

#include <cstdint>
#include <string>

class IStoreItemFlags {
public:
    virtual ~IStoreItemFlags() = default;
    // The sale percentage; 0 or less: not on sale.
    virtual std::int32_t IsItemOnSale(const std::string& itemId) const = 0;
    virtual bool IsBestValueItem(const std::string& itemId) const = 0;
    virtual bool IsBestSellerItem(const std::string& itemId) const = 0;
};

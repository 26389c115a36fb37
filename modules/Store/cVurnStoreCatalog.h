// Stand-in: what the store sells and under which identifiers, holding the currencies with their
// default balances and the categories with their item ids in catalogue order, and no item tables.
// These identifiers are stored in save files and sent to the platform's store, so they never
// change.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modules/Store/cVurnStoreCategory.h"

namespace Varnel::Store {

class cVurnStoreCatalog {
public:
    static constexpr const char* CURRENCY_GEMS = "currency_gems";
    static constexpr const char* CURRENCY_STARS = "currency_stars";
    static constexpr const char* CURRENCY_STARTING_GEMS = "currency_gems_starting";
    static constexpr const char* CHARACTERS_CATEGORY = "Characters";
    static constexpr const char* STADIUMS_CATEGORY = "Stadiums";
    static constexpr const char* CURRENCYPACKS_CATEGORY = "Gem_Packs";

    // Currency id -> default balance, in catalogue order.
    static const std::vector<std::pair<std::string, std::int32_t>>& Currencies();
    // Category name -> category, in catalogue order.
    static const std::vector<std::pair<std::string, cVurnStoreCategory>>& Categories();
    // The currency in which a character unlocked by rewarded videos counts the videos watched.
    static std::string GetRVCurrencyForCharacter(const std::string& characterItemId);
};

}  // namespace Varnel::Store

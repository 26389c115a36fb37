#include "modules/Store/cVurnStoreCatalog.h"

namespace Varnel::Store {

const std::vector<std::pair<std::string, std::int32_t>>& cVurnStoreCatalog::Currencies() {
    static const std::vector<std::pair<std::string, std::int32_t>> currencies{
        {CURRENCY_GEMS, 0}, {CURRENCY_STARS, 0}, {CURRENCY_STARTING_GEMS, 0}};
    return currencies;
}

const std::vector<std::pair<std::string, cVurnStoreCategory>>& cVurnStoreCatalog::Categories() {
    static const std::vector<std::pair<std::string, cVurnStoreCategory>> categories{
        {CHARACTERS_CATEGORY, {CHARACTERS_CATEGORY, {}, {}}},
        {STADIUMS_CATEGORY, {STADIUMS_CATEGORY, {}, {}}},
        {CURRENCYPACKS_CATEGORY, {CURRENCYPACKS_CATEGORY, {}, {}}}};
    return categories;
}

}  // namespace Varnel::Store

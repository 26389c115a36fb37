/*
 * Gathers the products to be sold, keeping at most one definition per id.
 */
#include "platform/purchasing/ProductConfiguration.h"

#include <algorithm>

namespace purchasing {

void ProductConfiguration::AddProduct(const std::string& id, ProductType type,
                                      std::map<std::string, std::string> storeIds) {
    ProductDefinition definition{id, type, std::move(storeIds)};
    const auto same = std::find_if(m_products.begin(), m_products.end(), [&](const auto& p) { return p.id == id; });
    // Assigning over the old definition keeps the product's place in the list and drops its former
    // store ids.
    if (same != m_products.end()) *same = std::move(definition);
    else m_products.push_back(std::move(definition));
}

}  // namespace purchasing

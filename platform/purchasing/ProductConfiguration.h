// The products a game offers, each with its type and its id under each store, handed to purchasing
// at initialisation; and the hook the store calls when it hands over a promotional purchase.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/purchasing/Product.h"
#include "platform/purchasing/ProductType.h"

namespace purchasing {

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::NonConsumable;
    // Store name -> the product's id under that store.
    std::map<std::string, std::string> storeIds;
};

class ProductConfiguration {
public:
    // Adds the product, or replaces the one with the same id.
    void AddProduct(const std::string& id, ProductType type, std::map<std::string, std::string> storeIds);
    const std::vector<ProductDefinition>& products() const { return m_products; }

    // Called with a product bought from the store's own promotion page; the purchase waits until the
    // game continues promotional purchases.
    using PromotionalPurchaseHandler = std::function<void(const Product&)>;
    void SetPromotionalPurchaseHandler(PromotionalPurchaseHandler handler) { m_promotional = std::move(handler); }
    const PromotionalPurchaseHandler& promotionalPurchaseHandler() const { return m_promotional; }

private:
    std::vector<ProductDefinition> m_products;
    PromotionalPurchaseHandler m_promotional;
};

}  // namespace purchasing

// One product as the app store reports it: its definition (id, type, the id under each store), its
// localised texts and price, whether it can be bought, and the receipt of its last delivery.
#pragma once

#include <map>
#include <string>

#include "platform/purchasing/ProductType.h"

namespace purchasing {

// The store names under which a product carries its store-specific id.
inline constexpr const char* kAppleAppStore = "AppleAppStore";
inline constexpr const char* kGooglePlay = "GooglePlay";

struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    double localizedPrice = 0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
};

struct Product {
    std::string id;
    // The id this store sells the product under.
    std::string storeSpecificId;
    ProductType type = ProductType::NonConsumable;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // The receipt text and its signature (Base64) of the product's last delivery; empty before one.
    std::string receipt;
    std::string receiptSignature;
    std::string transactionId;

    bool hasReceipt() const { return !receipt.empty(); }
};

}  // namespace purchasing

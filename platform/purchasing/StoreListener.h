// What purchasing hands the game once it is initialised, and what it calls on the game: the
// controller (products, starting and confirming purchases), the store's extensions (deferrals,
// restores, promotions, promotion visibility), and the listener the game implements.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/purchasing/Product.h"
#include "platform/purchasing/PurchaseFailureReason.h"

namespace purchasing {

class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const std::vector<Product>& all() const = 0;
    virtual const Product* WithId(const std::string& id) const = 0;
    virtual const Product* WithStoreSpecificId(const std::string& storeId) const = 0;
    // The answer comes later through the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Ends a purchase the listener answered as pending: the store forgets the transaction.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

enum class PromotionVisibility { Default, Hide, Show };

class StoreExtensions {
public:
    virtual ~StoreExtensions() = default;
    // Called when a purchase waits for someone's approval.
    virtual void RegisterDeferredListener(std::function<void(const Product&)> listener) = 0;
    // Delivers every owned product again through the listener, then answers (success, message).
    virtual void RestoreTransactions(std::function<void(bool, const std::string&)> done) = 0;
    // Lets the promotional purchases handed over so far go on.
    virtual void ContinuePromotionalPurchases() = 0;
    virtual void SetStorePromotionVisibility(const Product& product, PromotionVisibility visibility) = 0;
};

class TransactionHistoryExtensions {
public:
    virtual ~TransactionHistoryExtensions() = default;
    virtual PurchaseFailureDescription GetLastPurchaseFailureDescription() const = 0;
};

// A delivered purchase.
struct PurchaseEvent {
    Product purchasedProduct;
};

enum class PurchaseProcessingResult { Complete, Pending };

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions,
                               TransactionHistoryExtensions& history) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
};

}  // namespace purchasing

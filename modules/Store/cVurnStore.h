// The store service: the one component that talks to the platform's in-app purchasing. It owns the
// table of store items, starts purchasing once the saved game is loaded, refreshes prices and texts,
// runs every purchase (real-money ones through purchasing, ones paid with an in-game currency
// locally) and announces every step through static events. A real-money purchase is credited only
// against a receipt whose signature checks out and that names the delivered product.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/Store/cVurnStoreCategory.h"
#include "modules/Store/cVurnStoreItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/purchasing/Product.h"
#include "platform/purchasing/ProductConfiguration.h"
#include "platform/purchasing/ProductType.h"
#include "platform/purchasing/PurchaseFailureReason.h"
#include "platform/purchasing/StoreListener.h"

namespace Varnel::Store {

class cVurnStore : public engine::Component, public purchasing::StoreListener {
public:
    enum class ErrorCode : std::int32_t { GeneralError = 0, PurchaseError = 3 };
    using RunLaterDelegate = std::function<void()>;

    // All products; raised once, then emptied: handlers added later are never called.
    static inline engine::Event<const std::vector<purchasing::Product>&> OnStoreInitialised;
    static inline engine::Event<purchasing::InitializationFailureReason> OnStoreInitialisationFailed;
    // Item id.
    static inline engine::Event<const std::string&> OnStorePurchaseStarted;
    static inline engine::Event<const std::string&> OnStorePromotionAttempted;
    static inline engine::Event<const std::string&> OnStorePurchaseDeferred;
    static inline engine::Event<const std::string&, ErrorCode> OnStorePurchaseUnexpectedError;
    // Item id, the service's failure reason.
    static inline engine::Event<const std::string&, purchasing::PurchaseFailureReason> OnStorePurchaseFailed;
    // Item id, store-specific id, amount, restored, virtual.
    static inline engine::Event<const std::string&, const std::string&, std::int32_t, bool, bool>
        OnStorePurchaseCompleted;
    static inline engine::Event<> OnStoreRefreshCompleted;
    static inline engine::Event<> OnStoreRestoreStarted;
    static inline engine::Event<bool> OnStoreRestoreCompleted;

    cVurnStore();
    ~cVurnStore() override;

    // Starts a purchase; false when it was not taken: one already runs, the item is fully upgraded,
    // or a real-money item cannot be bought (no controller, a product purchasing does not list).
    bool StartPurchase(const std::string& id);
    // Asks purchasing to deliver earlier purchases again; always ends with OnStoreRestoreCompleted.
    void RestorePurchases();
    void BlockPromotionalPurchases(bool block) { m_bBlockPromotionalPurchases = block; }
    bool IsPurchasingAvailableForItem(const std::string& id) const;
    // Copies prices (and with m_bUseStoreStrings texts) from purchasing into the item table.
    void UpdatePurchases();
    void CancelPurchases() {}
    void OnIAPTransactionFinished(const std::string& storeSpecificId);
    void OnIAPTransactionSucceeded(const std::string& /*storeSpecificId*/) {}

    // Registration: each replaces any item with the same id.
    void AddPurchase(const std::string& title, const std::string& description, double price, const std::string& id,
                     purchasing::ProductType type, const std::string& appleId, const std::string& googleId);
    void AddCurrencyPurchase(const std::string& currency, std::int32_t reward, const std::string& title,
                             const std::string& description, double price, const std::string& id,
                             purchasing::ProductType type, const std::string& appleId, const std::string& googleId);
    void AddVirtualPurchase(const std::string& title, const std::string& description, const std::string& priceCurrency,
                            std::int32_t cost, const std::string& id, purchasing::ProductType type);
    void AddVirtualPrize(const std::string& title, const std::string& description, const std::string& prizeCurrency,
                         std::int32_t amount, const std::string& id);
    void AddUpgradeableItem(const std::string& title, const std::string& description, const std::string& id,
                            std::vector<cVurnStoreItem::sUpgrade> levels);
    // An unknown id is ignored; an empty currency keeps the item's own.
    void UpdatePurchaseReward(const std::string& id, std::int32_t reward, const std::string& currency);

    // Lookups. GetStoreItem and GetCategory give null for an unknown id or name.
    cVurnStoreItem* GetStoreItem(const std::string& id);
    std::int32_t GetStoreItemReward(const std::string& id) const;
    std::map<std::string, cVurnStoreItem>& GetStoreItems() { return m_StoreItems; }
    const std::vector<std::pair<std::string, cVurnStoreCategory>>& GetCategories() const;
    const std::vector<std::pair<std::string, std::int32_t>>& GetCurrencies() const;
    const cVurnStoreCategory* GetCategory(const std::string& name) const;
    bool IsItemInCategory(const std::string& category, const std::string& id) const;
    // The first category, in catalogue order, that lists the id; nullopt for none.
    std::optional<std::string> GetCategoryForItem(const std::string& id) const;

    // Purchasing's listener.
    void OnPurchaseFailed(const purchasing::Product& product,
                          const purchasing::PurchaseFailureDescription& description) override;
    void OnInitializeFailed(purchasing::InitializationFailureReason reason, const std::string& message) override;
    purchasing::PurchaseProcessingResult ProcessPurchase(const purchasing::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const purchasing::Product& product, purchasing::PurchaseFailureReason reason) override;
    void OnInitialized(purchasing::StoreController& controller, purchasing::StoreExtensions& extensions,
                       purchasing::TransactionHistoryExtensions& history) override;
    void OnInitializeFailed(purchasing::InitializationFailureReason reason) override;

    int ExecutionOrder() const override;
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    bool m_bUseStoreStrings = false;
    purchasing::StoreController* m_Controller = nullptr;
    purchasing::StoreExtensions* m_AppleExtensions = nullptr;
    purchasing::TransactionHistoryExtensions* m_TransactionHistoryExtensions = nullptr;
    bool m_PurchaseInProgress = false;
    std::unique_ptr<purchasing::ProductConfiguration> m_ConfigBuilder;
    std::map<std::string, cVurnStoreItem> m_StoreItems;
    bool m_NeedsPurchaseUpdate = false;
    bool m_bBlockPromotionalPurchases = false;

private:
    engine::Routine InitializeIap();
    void OnDeferred(const purchasing::Product& product);
    void OnTransactionsRestored(bool success, const std::string& message);
    void OnPromotionalPurchase(const purchasing::Product& product);
    engine::Routine ContinuePromotionalPurchases(purchasing::Product product);
    // Waits for the store save and the controller, then credits and confirms.
    engine::Routine WaitAndCompletePurchase(purchasing::Product product);
    void CompletePurchase(const purchasing::Product& product);
    // Whether the receipt's signature checks out and the receipt names the product.
    bool VerifyReceipt(const purchasing::Product& product) const;
    void CompleteVirtualPurchase(const std::string& id);
    void UpdateProductState(const purchasing::Product& product);
    // Runs the callback after `delay` seconds of real time, and with `waitForTransition` once no page
    // transition runs.
    void RunLater(float delay, bool waitForTransition, RunLaterDelegate callback);
    engine::Routine RunLaterRoutine(float delay, bool waitForTransition, RunLaterDelegate callback);

    engine::Subscription m_GameDataStart;
};

}  // namespace Varnel::Store

// The game-facing side of the store. It creates the store's observable models, runs one purchase at
// a time from the game's point of view (start, wait page, success or failure, each ending the
// purchase), gives items and currency for free, and answers names, costs and rewards of items for
// the screens.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/Store/cCurrencyIcons.h"
#include "modules/Store/cIAPIcons.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class cInAppPurchaseMonitor;
class cCurrencyDealer;
class cBoundedCurrencyDealer;
class cSingleSelectionCategory;
class cSimpleStoreItem;

namespace Varnel::Store {

class StoreEventHandler;

class cVurnStoreManager : public engine::Component {
public:
    enum class ePurchaseState : std::int32_t {
        STATE_NONE = 0,
        STATE_START_PURCHASE = 1,
        STATE_WAITING_FOR_COMPLETION = 2,
        STATE_COMPLETED = 3,
        STATE_ERROR = 4,
    };
    enum class eCurrencyIconSizes : std::int32_t {
        CURRENCY_ICON_SMALL = 0,
        CURRENCY_ICON_MEDIUM = 1,
        CURRENCY_ICON_LARGE = 2,
    };

    using StartPurchaseCallback = std::function<void()>;
    using SuccessfulPurchaseCallback = std::function<void(const std::string&)>;
    using FailedPurchaseCallback = std::function<void()>;

    // The purchase the game is waiting for.
    struct sPurchaseItem {
        ePurchaseState m_PurchaseState = ePurchaseState::STATE_NONE;
        std::string m_ItemID;
        bool m_ShowWaitPanel = false;
        StartPurchaseCallback m_StartCallback;
        SuccessfulPurchaseCallback m_SuccessfulCallback;
        FailedPurchaseCallback m_FailedCallback;
    };

    static sPurchaseItem m_PurchaseItem;

    // A purchase starts (with or without the wait page).
    static inline engine::Event<> OnStartMarketPurchase;
    // The wait page is closed at the end of a purchase.
    static inline engine::Event<> OnEndMarketPurchase;
    static inline engine::Event<> OnStartMarketRestore;
    static inline engine::Event<> OnEndMarketRestore;
    // Item id of a completed purchase that was a restored one.
    static inline engine::Event<const std::string&> OnItemRestorePurchase;
    // Currency id, amount, reason text.
    static inline engine::Event<const std::string&, std::int32_t, const std::string&> OnGiveCurrencyForFree;
    // Item id, reason text, silent.
    static inline engine::Event<const std::string&, const std::string&, bool> OnGiveItemForFree;

    cVurnStoreManager();
    ~cVurnStoreManager() override;

    // One purchase at a time: a call while one is in flight is ignored. The wait page is shown when
    // asked for and the page manager has it. A purchase the store cannot take fails at once.
    void StartPurchaseItem(const std::string& id, bool showWait, StartPurchaseCallback start = {},
                           SuccessfulPurchaseCallback success = {}, FailedPurchaseCallback failure = {});
    // The outcome of the purchase in flight; a success for another item changes nothing.
    void ProcessPurchase(bool success, const std::string& id);
    bool IsAnyPurchaseInProgress() const { return !m_LastAttemptedPurchase.empty(); }
    bool IsPurchasingAvailableForItem(const std::string& id) const;
    void VurnStoreHasBeenInitialised() { m_VurnStoreInitialised = true; }
    bool HasVurnStoreBeenInitialised() const { return m_VurnStoreInitialised; }
    void ShowWaitPopup();
    void CloseWaitPopup();
    void PromotionalPurchaseAttemptStarted(const std::string& id);
    void PurchaseHandled(const std::string& id);
    void RestorePurchases();
    void RestorePurchasesComplete(bool status);

    // Empty for an unknown id; with translate, the title as a term with "{amount}" replaced by the
    // item's reward (empty when the term has no translation).
    std::string GetItemName(const std::string& id, bool translate) const;
    std::string GetItemDescription(const std::string& id, bool translate) const;
    std::int32_t GetRewardAmount(const std::string& id) const;
    virtual std::string GetItemCost(const std::string& id) const;
    virtual double GetItemCostAsDouble(const std::string& id) const;

    void GiveCurrencyForFree(const std::string& currency, std::int32_t amount, const std::string& reason);
    // A currency id adds one of it; an owned non-consumable changes nothing.
    void GiveItemForFree(const std::string& id, const std::string& reason, bool silent);
    // A currency id adds the amount; an item is given once, as GiveItemForFree.
    void GiveItemsForFree(const std::string& id, std::int32_t amount, const std::string& reason, bool silent);

    int ExecutionOrder() const override;
    // Registers itself, creates the six models in Main and the store's event handler.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::vector<cCurrencyIcons> m_CurrencyIcons;
    std::map<std::string, std::size_t> m_CurrencyIconLookup;
    std::vector<cIAPIcons> m_IAPIcons;
    std::map<std::string, std::size_t> m_IAPIconLookup;
    // The item whose platform purchase the wait page belongs to.
    std::string m_PurchaseAttemptItemId;
    // Non-empty while a purchase is in flight.
    std::string m_LastAttemptedPurchase;
    bool m_VurnStoreInitialised = false;

private:
    void PurchaseFailed();
    void PurchaseSucceeded();
    static void ResetPurchaseItem();
    void onItemPurchased(const std::string& id, bool restored);
    void onInAppPurchaseEvent(std::int32_t type, const std::optional<std::string>& id);
    std::string Translated(const std::string& text, const std::string& id) const;

    std::unique_ptr<cInAppPurchaseMonitor> m_InAppPurchasing;
    std::unique_ptr<cCurrencyDealer> m_Gems;
    std::unique_ptr<cBoundedCurrencyDealer> m_Stars;
    std::unique_ptr<cSingleSelectionCategory> m_Characters;
    std::unique_ptr<cSingleSelectionCategory> m_Stadiums;
    std::unique_ptr<cSimpleStoreItem> m_NoAds;
    std::unique_ptr<StoreEventHandler> m_EventHandler;
    engine::Subscription m_InAppEvents;
    engine::Subscription m_Completed;
};

inline cVurnStoreManager::sPurchaseItem cVurnStoreManager::m_PurchaseItem{};

}  // namespace Varnel::Store

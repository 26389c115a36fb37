// The store's save component: owned items and their counts, upgrade levels, currency balances,
// the selection of each store category and the purchases under way. The single source of truth
// behind the currency dealers, ownership monitors and the store; changes are announced through six
// static events, and a balance change saves the whole game through the save manager.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/Helpers/cSerializableDictionary.h"
#include "modules/Save/cSaveDataComponent.h"
#include "platform/engine/Event.h"
#include "platform/purchasing/PurchaseFailureReason.h"

class cSaveDataComponent_VurnStore : public Varnel::SaveData::cSaveDataComponent {
public:
    class cVurnStoreStrInt : public cSerializableDictionary<std::string, std::int32_t> {
    public:
        static const serialization::BoundType& StaticType();
    };
    class cVurnStoreStrStr : public cSerializableDictionary<std::string, std::string> {
    public:
        static const serialization::BoundType& StaticType();
    };

    class cSaveDataVurnStore : public cSaveData {
    public:
        // Every member is optional because a file may lack it; FixSaveData creates what is missing.
        std::optional<cVurnStoreStrInt> m_VurnStoreInventory;
        std::optional<cVurnStoreStrInt> m_VurnStoreUpgrades;
        std::optional<cVurnStoreStrInt> m_VurnStoreCurrencies;
        std::optional<cVurnStoreStrStr> m_VurnStoreCategories;
        std::optional<std::vector<std::string>> m_VurnStorePendingPurchases;

        cSaveDataVurnStore() = default;

        static const serialization::BoundType& StaticType();
        const serialization::BoundType& Type() const override { return StaticType(); }
        serialization::Node& WriteGraph(serialization::Graph& graph) const override;
        static std::unique_ptr<cSaveDataVurnStore> FromGraph(const serialization::Node& node);

        // nAmount -1 adds one non-stackable item: false when it is already owned. Any other amount
        // is added (or becomes the count) and the result is true.
        bool AddPurchase(const std::string& strID, std::int32_t nAmount);
        // False when the item is not owned; else its count drops by nAmount, not below 0.
        bool RemovePurchase(const std::string& strID, std::int32_t nAmount);
        bool HavePurchase(const std::string& strID) const { return GetPurchaseCount(strID) != 0; }
        std::int32_t GetPurchaseCount(const std::string& strID) const;
        std::int32_t GetUpgradeLevel(const std::string& strID) const;
        void SetUpgradeLevel(const std::string& strID, std::int32_t level);
        // Nothing when the category is empty or has no selection.
        std::optional<std::string> GetCategorySelection(const std::string& strCategory) const;
        void SelectInCategory(const std::string& strCategory, const std::string& strID);
        std::int32_t GetCurrency(const std::string& strCurrency) const;
        // The new balance; no lower bound.
        std::int32_t AddCurrency(const std::string& strCurrency, std::int32_t nAmount);
        bool HaveCurrency(const std::string& strCurrency) const;
        bool HasPendingPurchase(const std::string& strID) const;
        bool HasPurchasedAnIAPBefore() const;

        void AddPendingPurchase(const std::string& strID);
        void RemovePendingPurchase(const std::string& strID, purchasing::PurchaseFailureReason reason);
        void RemovePendingPurchaseOrRestore(const std::string& strID, const std::string& strStoreID,
                                            std::int32_t nAmount, bool bRestored, bool bRealIAP);

        void ResetToDefault();
        void FixSaveData();
        void ApplyDefaults();

        // The three purchase handlers on the store service's events, added once; they end with the payload.
        void AddPendingCallbacks();

    private:
        cVurnStoreStrInt& Inventory();
        cVurnStoreStrInt& Currencies();
        std::vector<std::string>& Pending();
        void RemoveFirstPending(const std::string& strID);

        engine::Subscription m_Started;
        engine::Subscription m_Failed;
        engine::Subscription m_Completed;
    };

    // Declared for listeners; never raised.
    static inline engine::Event<> OnInitialLoad;
    // Currency id, new balance, amount added.
    static inline engine::Event<const std::string&, std::int32_t, std::int32_t> OnCurrencyBalanceChanged;
    // Category name, item id.
    static inline engine::Event<const std::string&, const std::string&> OnCategorySelectionChanged;
    static inline engine::Event<const std::string&> OnPurchaseAdded;
    static inline engine::Event<const std::string&> OnPurchaseRemoved;
    // Item id, new level.
    static inline engine::Event<const std::string&, std::int32_t> OnStoreItemUpgraded;

    bool IsSaveDataLoaded() const { return m_IsSaveDataLoaded; }

    const serialization::BoundType& PayloadType() const override { return cSaveDataVurnStore::StaticType(); }

    void Awake() override;
    void FileNotFound() override {}
    void AfterLoad() override;
    void BeforeDelete() override;
    void ObjectToSaveData(std::unique_ptr<cSaveData> obj) override;

    cSaveDataVurnStore& GetSaveData() const { return static_cast<cSaveDataVurnStore&>(*m_SaveData); }
    void AddPurchase(const std::string& strID, std::int32_t nAmount);
    void RemovePurchase(const std::string& strID);
    bool HavePurchase(const std::string& strID) const { return GetSaveData().HavePurchase(strID); }
    std::int32_t GetPurchaseCount(const std::string& strID) const { return GetSaveData().GetPurchaseCount(strID); }
    void SetUpgradeLevel(const std::string& strID, std::int32_t level);
    std::int32_t GetUpgradeLevel(const std::string& strID) const { return GetSaveData().GetUpgradeLevel(strID); }
    void SelectInCategory(const std::string& strCategory, const std::string& strID);
    std::optional<std::string> GetCategorySelection(const std::string& strCategory) const {
        return GetSaveData().GetCategorySelection(strCategory);
    }
    // Stores the new balance, raises OnCurrencyBalanceChanged at once (also for 0) and returns it.
    std::int32_t AddCurrency(const std::string& strCurrency, std::int32_t nAmount);
    // Stores and saves the new balance at once; only the event waits fDelay seconds of game time.
    std::int32_t AddCurrencyDelayed(const std::string& strCurrency, std::int32_t nAmount, float fDelay);
    std::int32_t GetCurrency(const std::string& strCurrency) const { return GetSaveData().GetCurrency(strCurrency); }
    void AddPendingPurchase(const std::string& strID) { GetSaveData().AddPendingPurchase(strID); }
    void RemovePendingPurchase(const std::string& strID, purchasing::PurchaseFailureReason reason) {
        GetSaveData().RemovePendingPurchase(strID, reason);
    }
    void RemovePendingPurchaseOrRestore(const std::string& strID, const std::string& strStoreID, std::int32_t nAmount,
                                        bool bRestored, bool bRealIAP) {
        GetSaveData().RemovePendingPurchaseOrRestore(strID, strStoreID, nAmount, bRestored, bRealIAP);
    }

private:
    bool m_IsSaveDataLoaded = false;
    engine::Subscription m_Loaded;
};

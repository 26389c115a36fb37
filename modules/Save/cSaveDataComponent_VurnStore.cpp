/*
 * Wraps the store payload's operations in change events: each method changes the payload first and
 * raises its event afterwards, so a listener that reads the component back finds the new state.
 * Awake installs a default payload, which ObjectToSaveData later replaces with the one it is
 * given. Purchases the payload refuses, and levels or selections already in place, raise nothing.
 */
#include "modules/Save/cSaveDataComponent_VurnStore.h"

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataManager.h"
#include "platform/engine/StaticReset.h"

using Varnel::SaveData::cSaveDataManager;

namespace {

// The events are static and outlive the component, so their listeners are dropped by this
// registered callback and not by a destructor.
const bool g_reset = engine::StaticReset::Register([] {
    cSaveDataComponent_VurnStore::OnInitialLoad.Clear();
    cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Clear();
    cSaveDataComponent_VurnStore::OnCategorySelectionChanged.Clear();
    cSaveDataComponent_VurnStore::OnPurchaseAdded.Clear();
    cSaveDataComponent_VurnStore::OnPurchaseRemoved.Clear();
    cSaveDataComponent_VurnStore::OnStoreItemUpgraded.Clear();
});

}  // namespace

void cSaveDataComponent_VurnStore::Awake() {
    Main::SaveDataComponentVurnStore = this;
    auto payload = std::make_unique<cSaveDataVurnStore>();
    payload->ResetToDefault();
    payload->AddPendingCallbacks();
    m_SaveData = std::move(payload);
    m_Loaded = cSaveDataManager::OnGameDataLoaded.Connect([this] { m_IsSaveDataLoaded = true; });
}

void cSaveDataComponent_VurnStore::AfterLoad() { GetSaveData().FixSaveData(); }

void cSaveDataComponent_VurnStore::BeforeDelete() { GetSaveData().ResetToDefault(); }

void cSaveDataComponent_VurnStore::ObjectToSaveData(std::unique_ptr<cSaveData> obj) {
    m_SaveData = std::move(obj);  // the old payload's handlers end with it
    // The purchase handlers belong to a payload, so the new one has to connect its own or it would
    // miss the store's purchase events.
    GetSaveData().AddPendingCallbacks();
}

void cSaveDataComponent_VurnStore::AddPurchase(const std::string& strID, std::int32_t nAmount) {
    if (GetSaveData().AddPurchase(strID, nAmount)) OnPurchaseAdded.Raise(strID);
}

void cSaveDataComponent_VurnStore::RemovePurchase(const std::string& strID) {
    if (GetSaveData().RemovePurchase(strID, 1)) OnPurchaseRemoved.Raise(strID);
}

void cSaveDataComponent_VurnStore::SetUpgradeLevel(const std::string& strID, std::int32_t level) {
    // Setting level 3 on an item already at level 3 ends here, without an event.
    if (GetSaveData().GetUpgradeLevel(strID) == level) return;
    GetSaveData().SetUpgradeLevel(strID, level);
    OnStoreItemUpgraded.Raise(strID, level);
}

void cSaveDataComponent_VurnStore::SelectInCategory(const std::string& strCategory, const std::string& strID) {
    const std::optional<std::string> selected = GetSaveData().GetCategorySelection(strCategory);
    if (selected && *selected == strID) return;
    GetSaveData().SelectInCategory(strCategory, strID);
    OnCategorySelectionChanged.Raise(strCategory, strID);
}

std::int32_t cSaveDataComponent_VurnStore::AddCurrency(const std::string& strCurrency, std::int32_t nAmount) {
    const std::int32_t balance = GetSaveData().AddCurrency(strCurrency, nAmount);
    OnCurrencyBalanceChanged.Raise(strCurrency, balance, nAmount);
    return balance;
}

std::int32_t cSaveDataComponent_VurnStore::AddCurrencyDelayed(const std::string& strCurrency, std::int32_t nAmount,
                                                              float fDelay) {
    const std::int32_t balance = GetSaveData().AddCurrency(strCurrency, nAmount);
    cSaveDataManager* manager = Main::SaveDataManager.get();
    if (manager != nullptr && manager->m_SaveGameOnPurchaseEvent) manager->SaveGame();
    // The lambda holds copies because it runs after this call has returned. It reports the balance
    // of this call: adding 10 to 100 announces 110, even if another change has moved the balance
    // on by then.
    Invoke(
        "AddCurrencyDelayed",
        [strCurrency, balance, nAmount] { OnCurrencyBalanceChanged.Raise(strCurrency, balance, nAmount); }, fDelay);
    return balance;
}

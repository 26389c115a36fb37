/*
 * Runs purchases, restores and free grants for the game and owns the store models that other code
 * reaches through Main. A purchase is a small state machine in m_PurchaseItem: StartPurchaseItem
 * fills it and asks the store, and ProcessPurchase later routes the outcome to success or failure.
 * m_LastAttemptedPurchase is a separate guard that admits one purchase at a time; it is lifted by
 * a failure or by the store's completion event. Free grants bypass that flow and write to the
 * store save directly.
 */
#include "modules/Store/cVurnStoreManager.h"

#include "framework/Runtime/Main.h"
#include "modules/ExecutionOrder.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Store/StoreEventHandler.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/Store/cSimpleStoreItem.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"
#include "platform/localization/LocalizationManager.h"

namespace Varnel::Store {
namespace {

// The page may be missing from the UI, so each use below asks TryGetPage before it shows or hides
// it.
constexpr auto kWaitPage = cPage::ePage::PURCHASE_IN_PROGRESS_SCREEN;

// These members are static and outlive any one manager, so old listeners and callbacks have to be
// cleared explicitly. The bool exists so that Register runs during static initialisation. A new
// static event needs its own line here.
const bool g_reset = engine::StaticReset::Register([] {
    cVurnStoreManager::m_PurchaseItem = {};
    cVurnStoreManager::OnStartMarketPurchase.Clear();
    cVurnStoreManager::OnEndMarketPurchase.Clear();
    cVurnStoreManager::OnStartMarketRestore.Clear();
    cVurnStoreManager::OnEndMarketRestore.Clear();
    cVurnStoreManager::OnItemRestorePurchase.Clear();
    cVurnStoreManager::OnGiveCurrencyForFree.Clear();
    cVurnStoreManager::OnGiveItemForFree.Clear();
});

cVurnStore* Store() { return Main::VurnStore ? Main::VurnStore.get() : nullptr; }

// Gives null for an empty id, a missing store or an id the store does not return, so callers need
// a single test.
cVurnStoreItem* Item(const std::string& id) {
    cVurnStore* store = Store();
    return store && !id.empty() ? store->GetStoreItem(id) : nullptr;
}

cSaveDataComponent_VurnStore* Save() {
    return Main::SaveDataComponentVurnStore ? Main::SaveDataComponentVurnStore.get() : nullptr;
}

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again. The pattern must not be empty, because an empty one is found at every
// position and the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the model
// classes, and unique_ptr needs the complete type to delete them.
cVurnStoreManager::cVurnStoreManager() = default;
cVurnStoreManager::~cVurnStoreManager() = default;

// The leading :: is needed, since inside the class the plain name means this method.
int cVurnStoreManager::ExecutionOrder() const { return ::ExecutionOrder::VurnStoreManager; }

// The manager owns the models through unique_ptr, and Main receives bare pointers to them.
// OnDestroy has to take those pointers back before the models go.
void cVurnStoreManager::Awake() {
    Main::VurnStoreManager = this;
    m_InAppPurchasing = std::make_unique<cInAppPurchaseMonitor>();
    Main::InAppPurchasing = m_InAppPurchasing.get();
    m_Gems = std::make_unique<cCurrencyDealer>(cVurnStoreCatalog::CURRENCY_GEMS);
    Main::Gems = m_Gems.get();
    // The star meter sets the real limit when it is created.
    m_Stars = std::make_unique<cBoundedCurrencyDealer>(cVurnStoreCatalog::CURRENCY_STARS, 100);
    Main::Stars = m_Stars.get();
    m_Characters = std::make_unique<cSingleSelectionCategory>(cVurnStoreCatalog::CHARACTERS_CATEGORY);
    Main::Characters = m_Characters.get();
    m_Stadiums = std::make_unique<cSingleSelectionCategory>(cVurnStoreCatalog::STADIUMS_CATEGORY);
    Main::Stadiums = m_Stadiums.get();
    m_NoAds = std::make_unique<cSimpleStoreItem>(cVurnStoreCatalog::KVR_NOADS_ITEM_ID);
    Main::NoAds = m_NoAds.get();
    // The monitor has to exist before this subscription, which is why it is created first.
    m_InAppEvents = m_InAppPurchasing->Subscribe(
        [this](cInAppPurchaseMonitor::EventType type, const std::optional<std::string>& id) {
            onInAppPurchaseEvent(static_cast<std::int32_t>(type), id);
        });
    m_EventHandler = std::make_unique<StoreEventHandler>();
    // The first record of a currency or an item wins.
    for (std::size_t i = 0; i < m_CurrencyIcons.size(); ++i)
        m_CurrencyIconLookup.emplace(m_CurrencyIcons[i].GetCurrencyName(), i);
    // The map holds positions in m_IAPIcons rather than pointers, so reordering that list after
    // Awake would make the lookup point at the wrong record.
    for (std::size_t i = 0; i < m_IAPIcons.size(); ++i) m_IAPIconLookup.emplace(m_IAPIcons[i].GetSoomlaID(), i);
}

// Of the five values the event carries, the handler uses the id and the restored flag.
void cVurnStoreManager::Start() {
    m_Completed = cVurnStore::OnStorePurchaseCompleted.Connect(
        [this](const std::string& id, const std::string&, std::int32_t, bool restored, bool) {
            onItemPurchased(id, restored);
        });
}

// Each pointer is cleared only if it still refers to this manager's model, so a manager that has
// since replaced this one keeps its own entries.
void cVurnStoreManager::OnDestroy() {
    if (Main::InAppPurchasing == m_InAppPurchasing.get()) Main::InAppPurchasing = nullptr;
    if (Main::Gems == m_Gems.get()) Main::Gems = nullptr;
    if (Main::Stars == m_Stars.get()) Main::Stars = nullptr;
    if (Main::Characters == m_Characters.get()) Main::Characters = nullptr;
    if (Main::Stadiums == m_Stadiums.get()) Main::Stadiums = nullptr;
    if (Main::NoAds == m_NoAds.get()) Main::NoAds = nullptr;
}

// Purchases ------------------------------------------------------------------------------------

void cVurnStoreManager::StartPurchaseItem(const std::string& id, bool showWait, StartPurchaseCallback start,
                                          SuccessfulPurchaseCallback success, FailedPurchaseCallback failure) {
    // While one purchase is open, a second request is dropped without calling any of its
    // callbacks.
    if (!m_LastAttemptedPurchase.empty()) return;
    const bool wait = showWait && Main::UIManager && Main::UIManager->TryGetPage(kWaitPage);
    m_LastAttemptedPurchase = id;
    m_PurchaseItem = {ePurchaseState::STATE_START_PURCHASE, id, wait, std::move(start), std::move(success),
                      std::move(failure)};

    // The start callback still sees STATE_START_PURCHASE. The state moves on before the store is
    // asked, because ProcessPurchase discards an outcome that arrives in any other state than
    // waiting.
    if (m_PurchaseItem.m_StartCallback) m_PurchaseItem.m_StartCallback();
    m_PurchaseItem.m_PurchaseState = ePurchaseState::STATE_WAITING_FOR_COMPLETION;
    // ShowWaitPopup raises OnStartMarketPurchase itself, so the event fires exactly once on either
    // branch.
    if (wait)
        ShowWaitPopup();
    else
        OnStartMarketPurchase.Raise();

    // Nothing can be bought before the purchasing service is up, not even with gems.
    const cVurnStoreItem* item = m_VurnStoreInitialised ? Item(id) : nullptr;
    cSaveDataComponent_VurnStore* save = Save();
    // A consumable can be bought repeatedly; any other item that is already owned goes straight to
    // the failure path.
    if (item && save && (item->m_Consumable || !save->HavePurchase(id))) {
        m_PurchaseAttemptItemId = id;
        // A non-null item implies that the store exists, so Store() needs no test here. On true,
        // the outcome is left to ProcessPurchase.
        if (Store()->StartPurchase(id)) return;
    }
    PurchaseFailed();
}

// A failure ends the open purchase whatever id it names, while a success has to name the item that
// was asked for; a success for another id leaves the purchase waiting.
void cVurnStoreManager::ProcessPurchase(bool success, const std::string& id) {
    if (m_PurchaseItem.m_PurchaseState != ePurchaseState::STATE_WAITING_FOR_COMPLETION) {
        ResetPurchaseItem();
        return;
    }
    if (!success)
        PurchaseFailed();
    else if (id == m_PurchaseItem.m_ItemID)
        PurchaseSucceeded();
}

void cVurnStoreManager::PurchaseFailed() {
    CloseWaitPopup();
    // Taken out first: the callback may start the next purchase.
    const FailedPurchaseCallback failed = std::move(m_PurchaseItem.m_FailedCallback);
    if (failed) failed();
    // The guard is lifted here because onItemPurchased, which lifts it otherwise, runs on
    // completed purchases.
    PurchaseHandled(m_PurchaseItem.m_ItemID);
    m_PurchaseItem.m_PurchaseState = ePurchaseState::STATE_ERROR;
    ResetPurchaseItem();
}

void cVurnStoreManager::PurchaseSucceeded() {
    CloseWaitPopup();
    // The id is copied so that the callback's argument stays valid even if m_PurchaseItem changes
    // while the callback runs.
    const std::string id = m_PurchaseItem.m_ItemID;
    const SuccessfulPurchaseCallback succeeded = std::move(m_PurchaseItem.m_SuccessfulCallback);
    if (succeeded) succeeded(id);
    m_PurchaseItem.m_PurchaseState = ePurchaseState::STATE_COMPLETED;
    ResetPurchaseItem();
}

// Assigning an empty value also releases the callbacks and whatever they captured.
void cVurnStoreManager::ResetPurchaseItem() { m_PurchaseItem = {}; }

void cVurnStoreManager::PurchaseHandled(const std::string& /*id*/) { m_LastAttemptedPurchase.clear(); }

// A restored item does not lift the guard, so a restore that arrives during a purchase leaves that
// purchase open.
void cVurnStoreManager::onItemPurchased(const std::string& id, bool restored) {
    if (restored)
        OnItemRestorePurchase.Raise(id);
    else
        PurchaseHandled(id);
}

void cVurnStoreManager::onInAppPurchaseEvent(std::int32_t type, const std::optional<std::string>& id) {
    if (type != static_cast<std::int32_t>(cInAppPurchaseMonitor::EventType::PURCHASE_STOPPING)) return;
    // An event without an id never equals the attempted one, so it is ignored here as well.
    if (id != m_PurchaseAttemptItemId || !Main::UIManager || !Main::UIManager->TryGetPage(kWaitPage)) return;
    if (Main::UIManager->IsPageActive(kWaitPage)) Main::UIManager->HidePage(kWaitPage);
}

bool cVurnStoreManager::IsPurchasingAvailableForItem(const std::string& id) const {
    return Store() && Store()->IsPurchasingAvailableForItem(id);
}

void cVurnStoreManager::ShowWaitPopup() {
    OnStartMarketPurchase.Raise();
    if (Main::UIManager && Main::UIManager->TryGetPage(kWaitPage)) Main::UIManager->ShowPage(kWaitPage);
}

void cVurnStoreManager::CloseWaitPopup() {
    OnEndMarketPurchase.Raise();
    if (Main::UIManager && Main::UIManager->TryGetPage(kWaitPage)) Main::UIManager->HidePage(kWaitPage);
}

// This leaves m_PurchaseItem alone, so no callbacks belong to such a purchase. The remembered id
// lets the PURCHASE_STOPPING event hide the page again.
void cVurnStoreManager::PromotionalPurchaseAttemptStarted(const std::string& id) {
    if (Main::UIManager && Main::UIManager->TryGetPage(kWaitPage)) Main::UIManager->ShowPage(kWaitPage);
    m_PurchaseAttemptItemId = id;
}

void cVurnStoreManager::RestorePurchases() {
    OnStartMarketRestore.Raise();
    if (Store()) Store()->RestorePurchases();
}

void cVurnStoreManager::RestorePurchasesComplete(bool /*status*/) { OnEndMarketRestore.Raise(); }

// Texts and prices -----------------------------------------------------------------------------

std::string cVurnStoreManager::Translated(const std::string& text, const std::string& id) const {
    std::string translated = platform::LocalizationManager::GetTranslation(text);
    // The amount is filled in after translation, so a translator may place it anywhere: "{amount}
    // Gems" with a reward of 500 becomes "500 Gems".
    ReplaceAll(translated, "{amount}", std::to_string(GetRewardAmount(id)));
    return translated;
}

// Without translation the raw title is returned with any {amount} placeholder still in it. An
// unknown item gives an empty string.
std::string cVurnStoreManager::GetItemName(const std::string& id, bool translate) const {
    const cVurnStoreItem* item = Item(id);
    if (!item) return {};
    return translate ? Translated(item->m_Title, id) : item->m_Title;
}

std::string cVurnStoreManager::GetItemDescription(const std::string& id, bool translate) const {
    const cVurnStoreItem* item = Item(id);
    if (!item) return {};
    return translate ? Translated(item->m_Description, id) : item->m_Description;
}

// An unknown item and an item without a reward both give 0, so the result cannot tell them apart.
std::int32_t cVurnStoreManager::GetRewardAmount(const std::string& id) const {
    const cVurnStoreItem* item = Item(id);
    return item ? item->m_Reward : 0;
}

std::string cVurnStoreManager::GetItemCost(const std::string& id) const {
    const cVurnStoreItem* item = Item(id);
    return item ? item->m_PriceText : std::string();
}

double cVurnStoreManager::GetItemCostAsDouble(const std::string& id) const {
    const cVurnStoreItem* item = Item(id);
    return item ? item->m_Price : 0.0;
}

// Free grants ----------------------------------------------------------------------------------

void cVurnStoreManager::GiveCurrencyForFree(const std::string& currency, std::int32_t amount,
                                            const std::string& reason) {
    if (cSaveDataComponent_VurnStore* save = Save()) save->AddCurrency(currency, amount);
    OnGiveCurrencyForFree.Raise(currency, amount, reason);
}

void cVurnStoreManager::GiveItemForFree(const std::string& id, const std::string& reason, bool silent) {
    cSaveDataComponent_VurnStore* save = Save();
    const cVurnStoreItem* item = Item(id);
    if (!item) {
        // An id that is no item but a known currency adds one unit of it, without raising
        // OnGiveItemForFree.
        if (save && save->GetSaveData().HaveCurrency(id))
            save->AddCurrency(id, 1);
        else
            engine::Log::Info("GiveItemForFree : " + id + " not found in store");
        return;
    }
    // An owned item that is not consumable is left as it is: no second reward, no save and no
    // event.
    if (!save || (!item->m_Consumable && save->HavePurchase(id))) return;
    save->AddPurchase(id, -1);
    // A virtual item's currency is what it is paid in, not a reward (prizes aside).
    const bool rewards = item->m_Currency && !item->m_Currency->empty() && (!item->m_Virtual || item->m_IsPrize);
    if (rewards) save->AddCurrency(*item->m_Currency, item->m_Reward);
    // A gift was often paid for (a capsule draw, a full star meter): write it now, so closing the
    // game before the next full save cannot lose it.
    if (Main::SaveDataManager) Main::SaveDataManager->SaveGame(*save);
    OnGiveItemForFree.Raise(id, reason, silent);
}

void cVurnStoreManager::GiveItemsForFree(const std::string& id, std::int32_t amount, const std::string& reason,
                                         bool silent) {
    cSaveDataComponent_VurnStore* save = Save();
    // The currency test comes first here, and the amount counts for currencies alone; for anything
    // else one item is granted, whatever the amount.
    if (save && save->GetSaveData().HaveCurrency(id)) {
        save->AddCurrency(id, amount);
        OnGiveCurrencyForFree.Raise(id, amount, reason);
        return;
    }
    GiveItemForFree(id, reason, silent);
}

}  // namespace Varnel::Store

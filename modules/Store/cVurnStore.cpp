/*
 * Sells the store's items: real-money products go through the platform's purchasing service, items
 * priced in in-game currency are settled here against the store save. Awake registers the
 * catalogue and waits for the save data, then InitializeIap starts purchasing and OnInitialized
 * receives the controller. StartPurchase announces a purchase and shortly afterwards completes it
 * locally or passes it to the controller, whose answer comes back through ProcessPurchase,
 * OnPurchaseFailed or OnDeferred. These paths share m_PurchaseInProgress, which makes
 * StartPurchase refuse a second purchase. Platform purchases are credited after their receipt is
 * verified and confirmed after that.
 */
#include "modules/Store/cVurnStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "modules/ExecutionOrder.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cUIManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/crypto/ReceiptSignature.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"
#include "platform/purchasing/Purchasing.h"

namespace Varnel::Store {
namespace {

// The events are static and keep their subscribers beyond the life of one store object, so a
// static reset has to empty them.
const bool g_reset = engine::StaticReset::Register([] {
    cVurnStore::OnStoreInitialised.Clear();
    cVurnStore::OnStoreInitialisationFailed.Clear();
    cVurnStore::OnStorePurchaseStarted.Clear();
    cVurnStore::OnStorePromotionAttempted.Clear();
    cVurnStore::OnStorePurchaseDeferred.Clear();
    cVurnStore::OnStorePurchaseUnexpectedError.Clear();
    cVurnStore::OnStorePurchaseFailed.Clear();
    cVurnStore::OnStorePurchaseCompleted.Clear();
    cVurnStore::OnStoreRefreshCompleted.Clear();
    cVurnStore::OnStoreRestoreStarted.Clear();
    cVurnStore::OnStoreRestoreCompleted.Clear();
});

// Seconds of real time between announcing a step and carrying it out.
constexpr float kRunLaterDelay = 0.1f;
constexpr const char* kReceiptKeySetting = "purchasing.receiptkey";

// Shortest round-trip digits, with the decimal mark of the culture the application object chose.
std::string FormatPrice(double price) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room. With a comma as decimal mark 4.99 becomes "4,99"; 5.0 becomes "5" and has no mark
    // to replace.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, price).ptr;
    std::string text(buffer, end);
    const platform::CultureInfo culture =
        Main::VurnApp ? Main::VurnApp->GetCultureInfo() : platform::CultureInfo::InvariantCulture();
    const char mark = culture.DecimalSeparator();
    if (mark != '\0') std::replace(text.begin(), text.end(), '.', mark);
    return text;
}

std::map<std::string, std::string> StoreIds(const std::string& id, const std::string& appleId,
                                            const std::string& googleId) {
    // A product without an id of its own on one platform is offered there under the game's id.
    return {{purchasing::kAppleAppStore, appleId.empty() ? id : appleId},
            {purchasing::kGooglePlay, googleId.empty() ? id : googleId}};
}

cSaveDataComponent_VurnStore* StoreSave() { return Main::SaveDataComponentVurnStore.get(); }

// Without a UI manager no transition counts as running, so routines waiting for its end go on.
bool PageTransitionRunning() { return Main::UIManager && Main::UIManager->IsTransitioning(); }

// An item's common fields: its id, texts, price and product type.
cVurnStoreItem NewItem(const std::string& id, const std::string& title, const std::string& description, double price,
                       std::string priceText, purchasing::ProductType type) {
    cVurnStoreItem item;
    item.m_ItemID = id;
    item.m_Title = title;
    item.m_Description = description;
    item.m_Price = price;
    item.m_PriceText = std::move(priceText);
    item.m_Type = type;
    // Every type other than NonConsumable counts as consumable.
    item.m_Consumable = type != purchasing::ProductType::NonConsumable;
    return item;
}

}  // namespace

cVurnStore::cVurnStore() = default;
cVurnStore::~cVurnStore() = default;

int cVurnStore::ExecutionOrder() const { return ::ExecutionOrder::VurnStore; }

void cVurnStore::Awake() {
    Main::VurnStore = this;
    // Must exist before the catalogue registers its products: AddPurchase and most of its siblings
    // return without doing anything while there is no builder.
    m_ConfigBuilder = std::make_unique<purchasing::ProductConfiguration>();
    cVurnStoreCatalog::RegisterProducts(*this);
    // The handler may be called after this object is gone, so it holds a checked reference in
    // place of a bare pointer.
    engine::Ref<cVurnStore> self(this);
    m_ConfigBuilder->SetPromotionalPurchaseHandler([self](const purchasing::Product& product) {
        if (self) self->OnPromotionalPurchase(product);
    });
    // The event fires once, so the store has to exist before the save manager finishes loading.
    m_GameDataStart = SaveData::cSaveDataManager::OnGameDataStart.Connect([this] { StartRoutine(InitializeIap()); });
}

void cVurnStore::OnDestroy() {
    // Purchasing is shut down first, then the pointers it handed over in OnInitialized are
    // dropped; they are not owned here.
    purchasing::Purchasing::Shutdown(*this);
    m_Controller = nullptr;
    m_AppleExtensions = nullptr;
    m_TransactionHistoryExtensions = nullptr;
    // If another store has registered itself in the meantime, its entry stays.
    if (Main::VurnStore == this) Main::VurnStore = nullptr;
}

engine::Routine cVurnStore::InitializeIap() {
    bool started = true;
    try {
        co_await purchasing::Services::Initialize("production");
    } catch (const std::exception& e) {
        // Purchasing stays off for this run; every real-money purchase is refused.
        engine::Log::Warning(std::string("Purchasing services did not start: ") + e.what(), this);
        started = false;
    }
    // Kept outside the try block, so an exception from this call is not logged as a failure of the
    // services.
    if (started) purchasing::Purchasing::Initialize(*this, *m_ConfigBuilder);
}

void cVurnStore::OnInitialized(purchasing::StoreController& controller, purchasing::StoreExtensions& extensions,
                               purchasing::TransactionHistoryExtensions& history) {
    m_Controller = &controller;
    m_AppleExtensions = &extensions;
    m_TransactionHistoryExtensions = &history;
    engine::Ref<cVurnStore> self(this);
    m_AppleExtensions->RegisterDeferredListener([self](const purchasing::Product& product) {
        if (self) self->OnDeferred(product);
    });
    // Items take the platform's prices and texts before the manager and the subscribers hear that
    // the store is ready, so what they read is already up to date.
    UpdatePurchases();
    if (Main::VurnStoreManager) Main::VurnStoreManager->VurnStoreHasBeenInitialised();
    OnStoreInitialised.Raise(m_Controller->all());
    // Initialisation is announced once per subscriber; clearing the event also lets go of what the
    // callbacks captured.
    OnStoreInitialised.Clear();
}

void cVurnStore::OnInitializeFailed(purchasing::InitializationFailureReason reason) {
    OnStoreInitialisationFailed.Raise(reason);
}

void cVurnStore::OnInitializeFailed(purchasing::InitializationFailureReason reason, const std::string& message) {
    engine::Log::Warning(std::string("Purchasing did not initialise: ") + purchasing::ToString(reason) + " " + message,
                         this);
    OnStoreInitialisationFailed.Raise(reason);
}

void cVurnStore::OnDeferred(const purchasing::Product& product) {
    // The purchase now waits for someone's approval, which may take days: it no longer blocks others.
    m_PurchaseInProgress = false;
    OnStorePurchaseDeferred.Raise(product.id);
}

void cVurnStore::Update() {
    if (!m_NeedsPurchaseUpdate) return;
    // The flag is set by the delayed step in OnIAPTransactionFinished. Several transactions that
    // set it before the next Update lead to a single refresh.
    m_NeedsPurchaseUpdate = false;
    UpdatePurchases();
}

void cVurnStore::OnApplicationPause(bool paused) {
    // Runs on return to the foreground, and not before the manager has been told of the
    // initialisation.
    if (!paused && Main::VurnStoreManager && Main::VurnStoreManager->m_VurnStoreInitialised) UpdatePurchases();
}

// Copies the platform's current prices into the registered items and adjusts the promotions.
// OnStoreRefreshCompleted is raised even without a controller, in which case nothing was changed.
void cVurnStore::UpdatePurchases() {
    if (m_Controller) {
        for (const purchasing::Product& product : m_Controller->all()) {
            const auto found = m_StoreItems.find(product.id);
            // An item re-registered as paid in gems or videos keeps its in-game price: the platform
            // store's price would make it all but free.
            if (found != m_StoreItems.end() && !found->second.m_Virtual) {
                cVurnStoreItem& item = found->second;
                item.m_Price = product.metadata.localizedPrice;
                item.m_PriceText = product.metadata.localizedPriceString;
                item.m_CurrencyCode = product.metadata.isoCurrencyCode;
                // The catalogue's own title and description stay unless the store's strings are
                // asked for; price and currency code are taken over either way.
                if (m_bUseStoreStrings) {
                    item.m_Title = product.metadata.localizedTitle;
                    item.m_Description = product.metadata.localizedDescription;
                }
            }
            // Consumables can be bought again, so owning one is no reason to hide its promotion.
            if (product.type != purchasing::ProductType::Consumable) UpdateProductState(product);
        }
    }
    OnStoreRefreshCompleted.Raise();
}

// Hides the store's promotion of a product the player owns and puts it back to the default for one
// not owned. Products that are unavailable or have no receipt keep the visibility they had.
void cVurnStore::UpdateProductState(const purchasing::Product& product) {
    if (!product.availableToPurchase || !product.hasReceipt()) return;
    cSaveDataComponent_VurnStore* save = StoreSave();
    if (!save || !m_AppleExtensions) return;
    m_AppleExtensions->SetStorePromotionVisibility(product, save->HavePurchase(product.id)
                                                                ? purchasing::PromotionVisibility::Hide
                                                                : purchasing::PromotionVisibility::Default);
}

bool cVurnStore::IsPurchasingAvailableForItem(const std::string& id) const {
    // Asks for platform products alone: before initialisation, or for an item sold solely for
    // in-game currency, the answer is false.
    return m_Controller && m_Controller->WithId(id) != nullptr;
}

// True means the purchase was announced and is on its way, not that it succeeded; the outcome
// comes through the static events. False means nothing was started and no event was raised.
bool cVurnStore::StartPurchase(const std::string& id) {
    if (m_PurchaseInProgress) return false;
    const cVurnStoreItem* item = GetStoreItem(id);
    if (item && item->m_Virtual) {
        if (item->m_Upgrades) {
            const cSaveDataComponent_VurnStore* save = StoreSave();
            const std::int32_t level = save ? save->GetUpgradeLevel(id) : 0;
            // The level counts the upgrades already bought, so an item with five entries is full
            // at level 5. Without a store save the level reads as 0.
            if (level >= static_cast<std::int32_t>(item->m_Upgrades->size())) {
                engine::Log::Info("Item " + id + " already fully upgraded", this);
                return false;
            }
        }
        // Set before the event goes out, so an observer that calls StartPurchase from its callback
        // is refused.
        m_PurchaseInProgress = true;
        OnStorePurchaseStarted.Raise(id);
        // Waits for a page transition to end on every platform, unlike the real-money path below.
        RunLater(kRunLaterDelay, true, [this, id] { CompleteVirtualPurchase(id); });
        return true;
    }
    if (!m_Controller) {
        engine::Log::Error("Purchasing is not initialized", this);
        return false;
    }
    // Checked before the purchase is announced, so an unknown id does not leave observers waiting
    // for an end.
    if (!m_Controller->WithId(id)) {
        engine::Log::Error("No product has id " + id, this);
        return false;
    }
    m_PurchaseInProgress = true;
    OnStorePurchaseStarted.Raise(id);
    // On a phone the store's own sheet would cover a page still moving in.
    const bool waitForTransition = engine::Application::platform() == engine::RuntimePlatform::Android;
    RunLater(kRunLaterDelay, waitForTransition, [this, id] {
        if (m_Controller) m_Controller->InitiatePurchase(id);
    });
    return true;
}

// Takes the price, hands over the item and saves. Save and item are looked up again because this
// runs some time after StartPurchase tested them.
void cVurnStore::CompleteVirtualPurchase(const std::string& id) {
    cSaveDataComponent_VurnStore* save = StoreSave();
    const cVurnStoreItem* item = GetStoreItem(id);
    if (!save || !item) {
        // Nothing was paid, so nothing is owed; the purchase must still end.
        engine::Log::Error("Purchase of " + id + " could not complete: " + (save ? "no such item" : "no store save"),
                           this);
        m_PurchaseInProgress = false;
        OnStorePurchaseUnexpectedError.Raise(id, ErrorCode::GeneralError);
        return;
    }
    if (item->m_Upgrades) {
        const std::int32_t level = save->GetUpgradeLevel(id);
        if (level >= 0 && level < static_cast<std::int32_t>(item->m_Upgrades->size())) {
            // The current level is the index of the next upgrade. At level 2 the third entry is
            // paid for and the level becomes 3.
            const cVurnStoreItem::sUpgrade& next = (*item->m_Upgrades)[static_cast<std::size_t>(level)];
            if (next.m_Amount != 0) save->AddCurrency(next.m_Currency, -next.m_Amount);
        }
        save->SetUpgradeLevel(id, level + 1);
    } else {
        // The price is held as a double but spent in whole units: 250.0 takes 250 off the balance.
        // A price of 0 touches no currency, and the item is added all the same.
        const auto price = static_cast<std::int32_t>(std::trunc(item->m_Price));
        if (price != 0 && item->m_Currency) save->AddCurrency(*item->m_Currency, -price);
        save->AddPurchase(id, 1);
    }
    // Cleared before the event, so an observer can start the next purchase from its callback.
    m_PurchaseInProgress = false;
    // There is no platform id for such an item, so its own id is passed twice.
    OnStorePurchaseCompleted.Raise(id, id, 1, false, true);
    // Saved after the observers have run, so what they change in the store save is written along
    // with the purchase.
    if (Main::SaveDataManager) Main::SaveDataManager->SaveGame(*save);
}

// Answers Pending in both cases. For a verified receipt the confirmation follows from
// WaitAndCompletePurchase, once the purchase has been credited.
purchasing::PurchaseProcessingResult cVurnStore::ProcessPurchase(const purchasing::PurchaseEvent& purchase) {
    m_PurchaseInProgress = false;
    if (!VerifyReceipt(purchase.purchasedProduct)) {
        // Unconfirmed, the store keeps the transaction and hands it in again at the next start.
        OnStorePurchaseUnexpectedError.Raise(purchase.purchasedProduct.id, ErrorCode::PurchaseError);
        return purchasing::PurchaseProcessingResult::Pending;
    }
    StartRoutine(WaitAndCompletePurchase(purchase.purchasedProduct));
    return purchasing::PurchaseProcessingResult::Pending;
}

// The product is taken by value because the routine outlives the call that delivered it.
engine::Routine cVurnStore::WaitAndCompletePurchase(purchasing::Product product) {
    // A delivery at start-up may come before the store save exists.
    co_await engine::Until{[this] { return StoreSave() != nullptr && m_Controller != nullptr; }};
    // Saved before it is confirmed: a crash in between credits twice rather than losing a payment.
    CompletePurchase(product);
    m_Controller->ConfirmPendingPurchase(product);
}

// Checks in turn the key's setting, the key file, the signature over the receipt text and the ids
// inside the receipt. The first failure is logged with its cause and nothing is credited, so a
// build without a readable key refuses every real-money purchase.
bool cVurnStore::VerifyReceipt(const purchasing::Product& product) const {
    const auto fail = [&](const std::string& why) {
        engine::Log::Error("Purchase of " + product.id + " not credited: " + why, this);
        return false;
    };
    const auto& settings = Kelvane::Base::Runtime::KelvaneManager::Settings();
    const auto keyName = settings.find(kReceiptKeySetting);
    if (keyName == settings.end() || keyName->second.empty())
        return fail(std::string("the build setting \"") + kReceiptKeySetting + "\" is missing");
    std::string reason;
    const auto key = engine::Files::ReadText(engine::Files::PackagePath() / keyName->second, &reason);
    if (!key) return fail("the receipt key " + keyName->second + " cannot be read: " + reason);
    if (!crypto::ReceiptSignature::Verify(*key, product.receipt, product.receiptSignature))
        return fail("the receipt's signature does not check out");
    // Parsing without exceptions gives a discarded value for malformed text. It is not an object,
    // so each field reads as empty and the comparison below fails.
    const auto receipt = nlohmann::json::parse(product.receipt, nullptr, false);
    const auto text = [&](const char* name) -> std::string {
        if (!receipt.is_object()) return {};
        const auto it = receipt.find(name);
        return it != receipt.end() && it->is_string() ? it->get<std::string>() : std::string{};
    };
    // A matching signature shows that the receipt is unaltered, not what it was issued for. Both
    // ids must agree, or a receipt for one product could credit another.
    if (text("product") != product.id || text("storeId") != product.storeSpecificId)
        return fail("the receipt names another product");
    return true;
}

// Records a verified purchase, adds its currency and saves. The store save must exist:
// WaitAndCompletePurchase waits for it and OnIAPTransactionFinished tests for it.
void cVurnStore::CompletePurchase(const purchasing::Product& product) {
    cSaveDataComponent_VurnStore* save = StoreSave();
    save->AddPurchase(product.id, -1);
    const bool wasPending = save->GetSaveData().HasPendingPurchase(product.id);
    // Observers get the currency amount for a currency pack and 1 for everything else. A pack with
    // a reward of 500 adds 500 and reports 500. A product missing from m_StoreItems is still
    // recorded, with amount 1.
    std::int32_t amount = 1;
    bool isVirtual = false;
    if (const cVurnStoreItem* item = GetStoreItem(product.id)) {
        isVirtual = item->m_Virtual;
        if (item->m_Currency && !item->m_Currency->empty()) {
            save->AddCurrency(*item->m_Currency, item->m_Reward);
            amount = item->m_Reward;
        }
    }
    OnStorePurchaseCompleted.Raise(product.id, product.storeSpecificId, amount, !wasPending, isVirtual);
    if (Main::SaveDataManager) Main::SaveDataManager->SaveGame(*save);
}

void cVurnStore::OnIAPTransactionFinished(const std::string& storeSpecificId) {
    const purchasing::Product* product = m_Controller ? m_Controller->WithStoreSpecificId(storeSpecificId) : nullptr;
    // ProcessPurchase clears the flag, so with no other purchase under way a transaction it has
    // taken on is not credited again here.
    if (m_PurchaseInProgress && product && StoreSave()) {
        if (VerifyReceipt(*product)) CompletePurchase(*product);
        else OnStorePurchaseUnexpectedError.Raise(product->id, ErrorCode::PurchaseError);
        m_PurchaseInProgress = false;
    }
    // The refresh is requested whether or not something was credited, and Update then carries it
    // out.
    RunLater(kRunLaterDelay, false, [this] { m_NeedsPurchaseUpdate = true; });
}

void cVurnStore::OnPurchaseFailed(const purchasing::Product& product,
                                  const purchasing::PurchaseFailureDescription& description) {
    OnPurchaseFailed(product, description.reason);
}

void cVurnStore::OnPurchaseFailed(const purchasing::Product& product, purchasing::PurchaseFailureReason reason) {
    m_PurchaseInProgress = false;
    // The id is copied because the event is raised later, when the product reference may no longer
    // be valid. The next purchase is already allowed during that delay.
    const std::string id = product.id;
    RunLater(kRunLaterDelay, false, [id, reason] { OnStorePurchaseFailed.Raise(id, reason); });
}

// Each path that ends here reports OnStoreRestoreCompleted with false; otherwise the platform's
// answer decides. Without a controller the completion comes with no OnStoreRestoreStarted before
// it.
void cVurnStore::RestorePurchases() {
    if (!m_Controller) {
        engine::Log::Error("Purchasing is not initialized", this);
        OnStoreRestoreCompleted.Raise(false);
        return;
    }
    OnStoreRestoreStarted.Raise();
    if (!m_AppleExtensions) {
        OnStoreRestoreCompleted.Raise(false);
        return;
    }
    engine::Ref<cVurnStore> self(this);
    m_AppleExtensions->RestoreTransactions([self](bool success, const std::string& message) {
        if (self) self->OnTransactionsRestored(success, message);
    });
}

void cVurnStore::OnTransactionsRestored(bool success, const std::string& /*message*/) {
    engine::Log::Info("Transactions restored.", this);
    OnStoreRestoreCompleted.Raise(success);
}

void cVurnStore::OnPromotionalPurchase(const purchasing::Product& product) {
    StartRoutine(ContinuePromotionalPurchases(product));
}

// Continues a purchase begun on the platform store's own page, which can arrive before the game is
// ready. It waits in turn for a running purchase to end, for purchasing to be connected, for the
// loading scene to be left and for the block on promotions to be lifted.
engine::Routine cVurnStore::ContinuePromotionalPurchases(purchasing::Product product) {
    co_await engine::Until{[this] { return !m_PurchaseInProgress; }};
    co_await engine::Until{[this] { return m_Controller != nullptr || m_AppleExtensions != nullptr; }};
    co_await engine::Until{[] { return engine::SceneManager::GetActiveScene().name() != "Loading"; }};
    co_await engine::Until{[this] { return !m_bBlockPromotionalPurchases; }};
    const auto blocked = cVurnStoreCatalog::GetBlockedPromotionalPurchaseList();
    // The blocked list holds platform ids, while the event below carries the game's own id.
    if (std::find(blocked.begin(), blocked.end(), product.storeSpecificId) != blocked.end()) {
        co_await engine::Until{[] { return !PageTransitionRunning(); }};
        // A blocked promotion is announced and dropped: no purchase starts and
        // m_PurchaseInProgress stays untouched.
        OnStorePromotionAttempted.Raise(product.id);
        co_return;
    }
    // From here it looks like a purchase from StartPurchase: flag and event first, the platform
    // call after the short delay.
    m_PurchaseInProgress = true;
    if (Main::VurnStoreManager) Main::VurnStoreManager->PromotionalPurchaseAttemptStarted(product.id);
    OnStorePurchaseStarted.Raise(product.id);
    RunLater(kRunLaterDelay, false, [this] {
        if (m_AppleExtensions) m_AppleExtensions->ContinuePromotionalPurchases();
    });
}

void cVurnStore::RunLater(float delay, bool waitForTransition, RunLaterDelegate callback) {
    StartRoutine(RunLaterRoutine(delay, waitForTransition, std::move(callback)));
}

// Delay and callback are taken by value, since the routine still needs them after RunLater has
// returned.
engine::Routine cVurnStore::RunLaterRoutine(float delay, bool waitForTransition, RunLaterDelegate callback) {
    // Real time, so it runs while the game is paused.
    const float due = engine::Time::realtimeSinceStartup() + delay;
    // Both conditions must hold at the same check. Started at 12.0 with a delay of 0.1, the
    // callback runs at the first check from 12.1 on, or later while a transition is still running.
    co_await engine::Until{[due, waitForTransition] {
        return engine::Time::realtimeSinceStartup() >= due && (!waitForTransition || !PageTransitionRunning());
    }};
    callback();
}

// Registration and lookups.

void cVurnStore::AddPurchase(const std::string& title, const std::string& description, double price,
                             const std::string& id, purchasing::ProductType type, const std::string& appleId,
                             const std::string& googleId) {
    if (!m_ConfigBuilder) return;
    // The price text is provisional: UpdatePurchases replaces it with the platform's localized
    // one. Registering an id again replaces the whole item.
    m_StoreItems[id] = NewItem(id, title, description, price, FormatPrice(price), type);
    m_ConfigBuilder->AddProduct(id, type, StoreIds(id, appleId, googleId));
}

void cVurnStore::AddCurrencyPurchase(const std::string& currency, std::int32_t reward, const std::string& title,
                                     const std::string& description, double price, const std::string& id,
                                     purchasing::ProductType type, const std::string& appleId,
                                     const std::string& googleId) {
    if (!m_ConfigBuilder) return;
    cVurnStoreItem item = NewItem(id, title, description, price, FormatPrice(price), type);
    // Here m_Currency is what the buyer receives, and CompletePurchase adds m_Reward of it. For
    // AddVirtualPurchase the same field names what the buyer pays with.
    item.m_Currency = currency;
    item.m_Reward = reward;
    m_StoreItems[id] = std::move(item);
    // A pack priced at 0 is kept as an item but not offered on the platform store, so
    // StartPurchase finds no product for it.
    if (price > 0) m_ConfigBuilder->AddProduct(id, type, StoreIds(id, appleId, googleId));
}

void cVurnStore::AddVirtualPurchase(const std::string& title, const std::string& description,
                                    const std::string& priceCurrency, std::int32_t cost, const std::string& id,
                                    purchasing::ProductType type) {
    if (!m_ConfigBuilder) return;
    cVurnStoreItem item = NewItem(id, title, description, cost, std::to_string(cost), type);
    item.m_Currency = priceCurrency;
    // Marks the item as settled in the game: StartPurchase skips the controller and
    // UpdatePurchases leaves its price alone. It is therefore not added to the platform's
    // configuration.
    item.m_Virtual = true;
    m_StoreItems[id] = std::move(item);
}

void cVurnStore::AddVirtualPrize(const std::string& title, const std::string& description,
                                 const std::string& prizeCurrency, std::int32_t amount, const std::string& id) {
    if (!m_ConfigBuilder) return;
    cVurnStoreItem item =
        NewItem(id, title, description, amount, std::to_string(amount), purchasing::ProductType::Consumable);
    // For a prize the amount serves as both price and reward, and m_Currency names the currency it
    // is made of.
    item.m_Reward = amount;
    item.m_Currency = prizeCurrency;
    item.m_Virtual = true;
    item.m_IsPrize = true;
    m_StoreItems[id] = std::move(item);
}

void cVurnStore::AddUpgradeableItem(const std::string& title, const std::string& description, const std::string& id,
                                    std::vector<cVurnStoreItem::sUpgrade> levels) {
    cVurnStoreItem item;
    item.m_ItemID = id;
    item.m_Title = title;
    item.m_Description = description;
    // Each level carries its own currency and amount, so the item itself gets no price or
    // currency. Once m_Upgrades is set, a purchase raises the level in place of adding the item to
    // the save.
    item.m_Upgrades = std::move(levels);
    item.m_Type = purchasing::ProductType::NonConsumable;
    item.m_Consumable = false;
    item.m_Virtual = true;
    m_StoreItems[id] = std::move(item);
}

void cVurnStore::UpdatePurchaseReward(const std::string& id, std::int32_t reward, const std::string& currency) {
    cVurnStoreItem* item = GetStoreItem(id);
    if (!item) return;
    item->m_Reward = reward;
    // An empty currency keeps the present one, so the reward can be changed alone.
    if (!currency.empty()) item->m_Currency = currency;
}

cVurnStoreItem* cVurnStore::GetStoreItem(const std::string& id) {
    const auto found = m_StoreItems.find(id);
    // Points into m_StoreItems, so changes made through it apply to the registered item, and
    // registering the id again changes what it shows.
    return found == m_StoreItems.end() ? nullptr : &found->second;
}

std::int32_t cVurnStore::GetStoreItemReward(const std::string& id) const {
    const auto found = m_StoreItems.find(id);
    // An unknown id and an item without a reward both give 0.
    return found == m_StoreItems.end() ? 0 : found->second.m_Reward;
}

const std::vector<std::pair<std::string, cVurnStoreCategory>>& cVurnStore::GetCategories() const {
    return cVurnStoreCatalog::Categories();
}

const std::vector<std::pair<std::string, std::int32_t>>& cVurnStore::GetCurrencies() const {
    return cVurnStoreCatalog::Currencies();
}

const cVurnStoreCategory* cVurnStore::GetCategory(const std::string& name) const {
    for (const auto& [categoryName, category] : GetCategories())
        if (categoryName == name) return &category;
    return nullptr;
}

bool cVurnStore::IsItemInCategory(const std::string& category, const std::string& id) const {
    const cVurnStoreCategory* found = GetCategory(category);
    // A category the catalogue does not know contains no items.
    return found && std::find(found->m_ProductIds.begin(), found->m_ProductIds.end(), id) != found->m_ProductIds.end();
}

std::optional<std::string> cVurnStore::GetCategoryForItem(const std::string& id) const {
    // If several categories list the item, the first in catalogue order is returned.
    for (const auto& [name, category] : GetCategories())
        if (std::find(category.m_ProductIds.begin(), category.m_ProductIds.end(), id) != category.m_ProductIds.end())
            return name;
    return std::nullopt;
}

}  // namespace Varnel::Store

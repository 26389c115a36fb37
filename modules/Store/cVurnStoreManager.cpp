#include "modules/Store/cVurnStoreManager.h"

#include "framework/Runtime/Main.h"
#include "modules/ExecutionOrder.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/Store/cSimpleStoreItem.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace Varnel::Store {
namespace {

const bool g_reset = engine::StaticReset::Register([] { cVurnStoreManager::OnGiveItemForFree.Clear(); });

}  // namespace

cVurnStoreManager::cVurnStoreManager() = default;
cVurnStoreManager::~cVurnStoreManager() = default;

void cVurnStoreManager::GiveItemForFree(const std::string& id, const std::string& reason, bool silent) {
    auto* store = Main::SaveDataComponentVurnStore.get();
    if (!store || !store->IsSaveDataLoaded()) {
        engine::Log::Error("GiveItemForFree : " + id + " not found in store");
        return;
    }
    store->AddPurchase(id, -1);
    OnGiveItemForFree.Raise(id, reason, silent);
}

void cVurnStoreManager::StartPurchaseItem(const std::string& id, bool /*showWait*/) { m_PurchaseAttemptItemId = id; }

int cVurnStoreManager::ExecutionOrder() const { return ::ExecutionOrder::VurnStoreManager; }

void cVurnStoreManager::Awake() {
    Main::VurnStoreManager = this;
    m_InAppPurchasing = std::make_unique<cInAppPurchaseMonitor>();
    m_Gems = std::make_unique<cCurrencyDealer>(cVurnStoreCatalog::CURRENCY_GEMS);
    // The star limit becomes the tuning value "maxStarCount" when the tuning values reach the game.
    m_Stars = std::make_unique<cBoundedCurrencyDealer>(cVurnStoreCatalog::CURRENCY_STARS, 100);
    m_Characters = std::make_unique<cSingleSelectionCategory>(cVurnStoreCatalog::CHARACTERS_CATEGORY);
    m_Stadiums = std::make_unique<cSingleSelectionCategory>(cVurnStoreCatalog::STADIUMS_CATEGORY);
    m_NoAds = std::make_unique<cSimpleStoreItem>("kvr_noads");
    Main::InAppPurchasing = m_InAppPurchasing.get();
    Main::Gems = m_Gems.get();
    Main::Stars = m_Stars.get();
    Main::Characters = m_Characters.get();
    Main::Stadiums = m_Stadiums.get();
    Main::NoAds = m_NoAds.get();
}

void cVurnStoreManager::OnDestroy() {
    if (Main::InAppPurchasing == m_InAppPurchasing.get()) Main::InAppPurchasing = nullptr;
    if (Main::Gems == m_Gems.get()) Main::Gems = nullptr;
    if (Main::Stars == m_Stars.get()) Main::Stars = nullptr;
    if (Main::Characters == m_Characters.get()) Main::Characters = nullptr;
    if (Main::Stadiums == m_Stadiums.get()) Main::Stadiums = nullptr;
    if (Main::NoAds == m_NoAds.get()) Main::NoAds = nullptr;
}

}  // namespace Varnel::Store

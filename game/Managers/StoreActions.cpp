// The store's part of a scripted headless run: the action lines "FRAME purchase ITEM" (pressed as
// the item's purchase button would be) and "FRAME restore", and the summary's "store" (the store
// save's view of it) and "purchases" (every purchase's outcome, in order).
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cStadiumManager.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "modules/Store/cVurnStoreManager.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/StaticReset.h"

namespace {

using Varnel::Store::cVurnStore;
using Varnel::Store::cVurnStoreCatalog;
using Varnel::Store::cVurnStoreManager;

struct Outcome {
    std::string id;
    std::string result;
    bool restored = false;
};

struct Log {
    std::vector<Outcome> outcomes;
    std::vector<engine::Subscription> subscriptions;
};

Log& TheLog() {
    static Log log;
    return log;
}

void Record(const std::string& id, const char* result, bool restored = false) {
    TheLog().outcomes.push_back({id, result, restored});
}

// Made at start-up, before anything is bought, so deliveries at the store's start are heard too; a
// world's reset drops them with the store's handlers, and the next use makes them again.
void Listen() {
    Log& log = TheLog();
    if (!log.subscriptions.empty()) return;
    log.subscriptions.push_back(cVurnStore::OnStorePurchaseCompleted.Connect(
        [](const std::string& id, const std::string&, std::int32_t, bool restored, bool) {
            Record(id, "completed", restored);
        }));
    log.subscriptions.push_back(
        cVurnStore::OnStorePurchaseFailed.Connect([](const std::string& id, auto) { Record(id, "failed"); }));
    log.subscriptions.push_back(
        cVurnStore::OnStorePurchaseDeferred.Connect([](const std::string& id) { Record(id, "deferred"); }));
    log.subscriptions.push_back(
        cVurnStore::OnStorePurchaseUnexpectedError.Connect([](const std::string& id, auto) { Record(id, "error"); }));
}

const bool g_listening = (Listen(), true);
const bool g_reset = engine::StaticReset::Register([] { TheLog() = {}; });

bool InCategory(const char* category, const std::string& id) {
    for (const auto& [name, entry] : cVurnStoreCatalog::Categories())
        if (name == category)
            for (const std::string& listed : entry.m_ProductIds)
                if (listed == id) return true;
    return false;
}

// As the item's button: characters and stadiums through their managers, the rest with the wait
// page. A press the store does not take at all (nothing under way afterwards, no outcome) is refused.
void Purchase(const std::string& id) {
    Listen();
    cVurnStoreManager* manager = Main::VurnStoreManager ? Main::VurnStoreManager.get() : nullptr;
    if (!manager || manager->IsAnyPurchaseInProgress()) {
        Record(id, "refused");
        return;
    }
    const std::size_t before = TheLog().outcomes.size();
    if (InCategory(cVurnStoreCatalog::CHARACTERS_CATEGORY, id) && Main::CharacterManager)
        Main::CharacterManager->PurchaseCharacter(id);
    else if (InCategory(cVurnStoreCatalog::STADIUMS_CATEGORY, id) && Main::StadiumManager)
        Main::StadiumManager->PurchaseStadium(id);
    else
        manager->StartPurchaseItem(id, true);
    if (!manager->IsAnyPurchaseInProgress() && TheLog().outcomes.size() == before) Record(id, "refused");
}

const bool g_purchase = engine::ScriptedInput::RegisterAction("purchase", [](const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("purchase takes one item id");
    const std::string id = args[0];
    return std::function<void()>([id] { Purchase(id); });
});

const bool g_restore = engine::ScriptedInput::RegisterAction("restore", [](const std::vector<std::string>& args) {
    if (!args.empty()) throw std::invalid_argument("restore takes no arguments");
    return std::function<void()>([] {
        Listen();
        if (Main::VurnStoreManager) Main::VurnStoreManager->RestorePurchases();
    });
});

const bool g_store = RunSummary::Register("store", [] {
    nlohmann::ordered_json owned = nlohmann::ordered_json::array();
    nlohmann::ordered_json pending = nlohmann::ordered_json::array();
    if (const auto& save = Main::SaveDataComponentVurnStore) {
        const auto& payload = save->GetSaveData();
        if (payload.m_VurnStoreInventory)
            for (const auto& [id, count] : *payload.m_VurnStoreInventory)
                if (count != 0) owned.push_back(id);
        if (payload.m_VurnStorePendingPurchases)
            for (const std::string& id : *payload.m_VurnStorePendingPurchases) pending.push_back(id);
    }
    const bool initialised = Main::VurnStoreManager && Main::VurnStoreManager->HasVurnStoreBeenInitialised();
    return nlohmann::ordered_json{{"initialised", initialised}, {"owned", owned}, {"pending", pending}};
});

const bool g_purchases = RunSummary::Register("purchases", [] {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Outcome& o : TheLog().outcomes)
        list.push_back({{"id", o.id}, {"result", o.result}, {"restored", o.restored}});
    return list;
});

}  // namespace

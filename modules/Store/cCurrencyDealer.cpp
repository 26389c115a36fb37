#include "modules/Store/cCurrencyDealer.h"

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "platform/engine/Log.h"

namespace {

cSaveDataComponent_VurnStore* Store() { return Main::SaveDataComponentVurnStore.get(); }

}  // namespace

cCurrencyDealer::cCurrencyDealer(std::string id) : currencyID(std::move(id)) {
    if (Store() && Store()->IsSaveDataLoaded()) {
        SetupConnection();
        return;
    }
    m_LoadedToken = Varnel::SaveData::cSaveDataManager::OnGameDataLoaded.Add([this] { SetupConnection(); });
}

cCurrencyDealer::~cCurrencyDealer() {
    Varnel::SaveData::cSaveDataManager::OnGameDataLoaded.Remove(m_LoadedToken);
    cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Remove(m_BalanceToken);
}

void cCurrencyDealer::SetupConnection() {
    if (connectedToStore || !Store()) return;
    connectedToStore = true;
    m_BalanceToken = cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Add(
        [this](const std::string& id, std::int32_t balance, std::int32_t) { onCurrencyBalanceChanged(id, balance); });
    persistedAmount = Store()->GetCurrency(currencyID);
    GrantStartingAmount();
}

void cCurrencyDealer::SetStartingAmount(std::int32_t amount) {
    if (amount == startingAmount) return;
    startingAmount = amount;
    if (connectedToStore) GrantStartingAmount();
}

// The counter "<currency>_starting" records how much was ever granted, so a player who spent the
// granted amount is not topped up again.
void cCurrencyDealer::GrantStartingAmount() {
    cSaveDataComponent_VurnStore* store = Store();
    if (!store || startingAmount <= 0) return;
    const std::string counter = currencyID + "_starting";
    const std::int32_t granted = store->GetCurrency(counter);
    if (granted >= startingAmount) return;
    const std::int32_t d = startingAmount - granted;
    collectionDeposit += d;
    store->AddCurrency(currencyID, d);
    store->AddCurrency(counter, d);
}

void cCurrencyDealer::Collect(std::int32_t amount) { collectedAmount += amount; }

void cCurrencyDealer::DepositCollected(const std::string& reason) {
    if (!connectedToStore || !Store()) {
        engine::Log::Error("cCurrencyDealer: " + currencyID + " is not connected to the store save; \"" + reason +
                           "\" not banked");
        return;
    }
    if (collectedAmount == 0) return;
    const std::int32_t n = collectedAmount;
    collectedAmount = 0;
    collectionDeposit = n;
    Store()->AddCurrency(currencyID, n);
}

bool cCurrencyDealer::Draw(std::int32_t amount, const std::string& reason) {
    if (!connectedToStore || !Store()) {
        engine::Log::Error("cCurrencyDealer: " + currencyID + " is not connected to the store save; \"" + reason +
                           "\" not drawn");
        return false;
    }
    if (amount < 0 || amount > persistedAmount) {
        engine::Log::Error("cCurrencyDealer: cannot draw " + std::to_string(amount) + " " + currencyID + " from " +
                           std::to_string(persistedAmount) + " for \"" + reason + "\"");
        return false;
    }
    Store()->AddCurrency(currencyID, -amount);
    return true;
}

void cCurrencyDealer::onCurrencyBalanceChanged(const std::string& id, std::int32_t balance) {
    if (id != currencyID) return;
    persistedAmount = balance;
    collectionDeposit = 0;
}

/*
 * Tracks one currency between the saved store and its observers. Collected amounts are held
 * locally until they are deposited, while rewards and draws go straight to the store. The store's
 * balance event then brings the saved amount back, and observers hear of it only if the reported
 * balance changed.
 */
#include "modules/Store/cCurrencyDealer.h"

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"

namespace {

// Dereferences without a null check; deposits and draws test connectedToStore before they get
// here.
cSaveDataComponent_VurnStore& Store() { return *Main::SaveDataComponentVurnStore; }

}  // namespace

cCurrencyDealer::cCurrencyDealer(std::string id) : cVurnStoreMonitor(false), currencyID(std::move(id)) {
    // Runs in the body, after currencyID is set, because connecting reads the balance under that
    // id.
    BeginConnecting();
}

void cCurrencyDealer::ConnectToStore() {
    m_Balance = cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Connect(
        [this](const std::string& id, std::int32_t balance, std::int32_t) { onCurrencyBalanceChanged(id, balance); });
    persistedAmount = Store().GetCurrency(currencyID);
    // Silent, because the opening balance raised next already includes the grant.
    GrantStartingAmount(false);
    observers.Raise(EventType::OPENING_BALANCE, BalanceToReport());
}

void cCurrencyDealer::SetStartingAmount(std::int32_t amount) {
    if (amount == startingAmount) return;
    startingAmount = amount;
    // Before the connection the amount is only stored, and ConnectToStore grants it.
    if (connectedToStore) GrantStartingAmount(true);
}

engine::Subscription cCurrencyDealer::Subscribe(Observer observer) {
    // A late subscriber gets the opening balance at once; an early one gets it when the store
    // connects.
    if (connectedToStore) observer(EventType::OPENING_BALANCE, BalanceToReport());
    return observers.Connect(std::move(observer));
}

// The counter "<currency>_starting" records how much was ever granted, so a player who spent the
// granted amount is not topped up again. The grant passes through the deposit, so the balance event
// it causes is no change to observers.
void cCurrencyDealer::GrantStartingAmount(bool notify) {
    if (startingAmount <= 0) return;
    const std::string counter = currencyID + "_starting";
    const std::int32_t granted = Store().GetCurrency(counter);
    if (granted >= startingAmount) return;
    // Only the difference is granted: with 60 granted and a starting amount of 100, 40 is added
    // and the counter reaches 100. Lowering the starting amount takes nothing back.
    const std::int32_t d = startingAmount - granted;
    collectionDeposit += d;
    Store().AddCurrency(currencyID, d);
    Store().AddCurrency(counter, d);
    if (notify) observers.Raise(EventType::OPENING_BALANCE, BalanceToReport());
}

void cCurrencyDealer::Collect(std::int32_t amount) {
    if (amount == 0) return;
    collectedAmount += amount;
    // Without a connection the amount is kept but not announced.
    if (connectedToStore) observers.Raise(EventType::UPDATED_BALANCE, BalanceToReport());
}

void cCurrencyDealer::DepositCollected(const std::string& /*reason*/) {
    if (!connectedToStore) {
        ReportMissingConnection();
        return;
    }
    if (collectedAmount == 0) return;
    const std::int32_t n = collectedAmount;
    // Moved to the deposit before the store is called, so a balance event raised by the call finds
    // nothing left to collect twice.
    collectedAmount = 0;
    collectionDeposit = n;
    Store().AddCurrency(currencyID, n);
}

void cCurrencyDealer::DepositReward(std::int32_t amount, const std::string& /*reason*/) {
    if (!connectedToStore) {
        ReportMissingConnection();
        return;
    }
    Store().AddCurrency(currencyID, amount);
}

void cCurrencyDealer::DepositRewardDelayed(std::int32_t amount, const std::string& /*reason*/, float delay) {
    if (!connectedToStore) {
        ReportMissingConnection();
        return;
    }
    Store().AddCurrencyDelayed(currencyID, amount, delay);
}

void cCurrencyDealer::Draw(std::int32_t amount, const std::string& /*reason*/) {
    if (!connectedToStore) {
        ReportMissingConnection();
        return;
    }
    Store().AddCurrency(currencyID, -amount);
}

void cCurrencyDealer::onCurrencyBalanceChanged(const std::string& id, std::int32_t balance) {
    if (id != currencyID) return;
    // Taken before either field changes. A bounded currency with limit 100 that goes from 110 to
    // 130 reports 100 both times, so nothing is raised.
    const std::int32_t before = BalanceToReport();
    persistedAmount = balance;
    collectionDeposit = 0;
    const std::int32_t after = BalanceToReport();
    if (after != before) observers.Raise(EventType::UPDATED_BALANCE, after);
}

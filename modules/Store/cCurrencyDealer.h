// One currency of the store save data as an observable balance: what is saved, what the current
// run collected and what is on its way into the save. Observers hear the opening balance once the
// dealer is connected (at once when they subscribe later) and every change of the reported balance;
// an amount that only moves from the run into the save is never reported as a change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modules/Store/cVurnStoreMonitor.h"
#include "platform/engine/Event.h"

class cCurrencyDealer : public cVurnStoreMonitor {
public:
    enum class EventType : std::int32_t { OPENING_BALANCE = 0, UPDATED_BALANCE = 1 };
    using Observer = std::function<void(EventType, std::int32_t)>;

    // currencyID: the currency key in the store save ("currency_gems", "currency_stars").
    explicit cCurrencyDealer(std::string currencyID);

    std::int32_t StartingAmount() const { return startingAmount; }
    // A new amount is granted at once when connected; raising it later grants only the difference,
    // lowering it takes nothing back.
    void SetStartingAmount(std::int32_t amount);

    // The observer is called for as long as the subscription lasts; ending it unsubscribes.
    engine::Subscription Subscribe(Observer observer);

    // Counts currency picked up in the run, also before the connection.
    void Collect(std::int32_t amount);
    // Banks the collected amount into the store save. The reason names the operation; it is not stored.
    void DepositCollected(const std::string& reason);
    void DepositReward(std::int32_t amount, const std::string& reason);
    // Saved at once; the balance (and the observers) change only after delay seconds of game time.
    void DepositRewardDelayed(std::int32_t amount, const std::string& reason, float delay);
    // No balance test: callers check the balance first.
    void Draw(std::int32_t amount, const std::string& reason);

    std::int32_t PersistedBalance() const { return persistedAmount; }
    // The saved balance with what is collected or on its way into the save.
    virtual std::int32_t BalanceToReport() const { return persistedAmount + collectedAmount + collectionDeposit; }

    std::string currencyID;
    std::int32_t startingAmount = 0;
    std::int32_t persistedAmount = 0;
    std::int32_t collectedAmount = 0;
    // Added to the save data and not yet confirmed by its balance event.
    std::int32_t collectionDeposit = 0;
    engine::Event<EventType, std::int32_t> observers;

protected:
    void ConnectToStore() override;

private:
    void GrantStartingAmount(bool notify);
    void onCurrencyBalanceChanged(const std::string& id, std::int32_t balance);

    engine::Subscription m_Balance;
};

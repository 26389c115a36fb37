// Stand-in: the currency dealer as gameplay and the run summary need it until the store's observers
// arrive. It mirrors one currency of the store save payload, grants the starting amount once and
// banks what a run collected into that payload, whose balance event the save manager saves on, and
// draws what the screens spend from it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Event.h"

class cCurrencyDealer {
public:
    // currencyID: the currency key in the store save ("currency_gems", "currency_stars").
    explicit cCurrencyDealer(std::string currencyID);
    virtual ~cCurrencyDealer();
    cCurrencyDealer(const cCurrencyDealer&) = delete;
    cCurrencyDealer& operator=(const cCurrencyDealer&) = delete;

    std::int32_t StartingAmount() const { return startingAmount; }
    // A new amount is granted at once when connected; raising it later grants only the difference.
    void SetStartingAmount(std::int32_t amount);
    // Counts currency picked up in the run.
    void Collect(std::int32_t amount);
    // Banks the collected amount into the store save; refused with a log line before the connection.
    void DepositCollected(const std::string& reason);
    // Spends from the saved balance; refused with a log line before the connection or when the
    // saved balance is short. True when spent.
    bool Draw(std::int32_t amount, const std::string& reason);
    std::int32_t PersistedBalance() const { return persistedAmount; }
    // The saved balance with what is collected or on its way into the save.
    virtual std::int32_t BalanceToReport() const { return persistedAmount + collectedAmount + collectionDeposit; }
    bool ConnectedToStore() const { return connectedToStore; }

    std::string currencyID;
    std::int32_t startingAmount = 0;
    std::int32_t persistedAmount = 0;
    std::int32_t collectedAmount = 0;
    // Added to the save data and not yet confirmed by its balance event.
    std::int32_t collectionDeposit = 0;

private:
    void SetupConnection();
    void GrantStartingAmount();
    void onCurrencyBalanceChanged(const std::string& id, std::int32_t balance);

    bool connectedToStore = false;
    engine::EventToken m_LoadedToken = 0;
    engine::EventToken m_BalanceToken = 0;
};
